#pragma once

namespace tavik {

// The faces of the program's own family that the web program fetches once it runs
// (appFacesToFetch: those its page could not fetch ahead), from the folder the page fetches them
// from ("/fonts/"): asked together, and added together once they have all answered, so that the
// pages are laid out again once. A face whose request fails is left out, its texts drawn in the
// nearest weight; none is asked for twice. Built in the browser only (shipped_faces_web.cpp): the
// desktop holds its faces.
void fetchShippedFaces();

}  // namespace tavik
