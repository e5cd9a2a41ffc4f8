// Linked before the program's own script (--pre-js): the program's faces are not in it but in one
// file beside it (/fonts/Inter.faces, web/cut_shipped_fonts.py), which the page asks for as it
// arrives, beside the program (its <link rel="preload" data-tavik-faces> element). The program
// starts once the faces are in its file system (/shipped-faces/), where it reads them
// (theme/app_fonts.cpp); should the file not come, it starts without them and fetches them itself.
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  var link = document.querySelector('link[rel="preload"][data-tavik-faces]');
  FS.mkdirTree('/shipped-faces');
  if (!link) {
    return;
  }
  addRunDependency('tavik-shipped-faces');
  // The same request as the preload's (same address, same mode), so that it takes its answer.
  fetch(link.href, { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) {
      throw new Error(response.status + ' ' + response.statusText);
    }
    return response.arrayBuffer();
  }).then(function (bytes) {
    // Each face in turn: its file's name (16-bit length, then the name), its size (32 bits), its
    // bytes; little-endian. A file cut short leaves out the faces it does not hold whole.
    var view = new DataView(bytes);
    var at = 0;
    while (at + 2 <= bytes.byteLength) {
      var nameLength = view.getUint16(at, true);
      if (at + 2 + nameLength + 4 > bytes.byteLength) {
        break;
      }
      var name = String.fromCharCode.apply(null, new Uint8Array(bytes, at + 2, nameLength));
      var size = view.getUint32(at + 2 + nameLength, true);
      var start = at + 2 + nameLength + 4;
      if (start + size > bytes.byteLength || !/^[A-Za-z0-9-]+\.otf$/.test(name)) {
        break;
      }
      FS.writeFile('/shipped-faces/' + name, new Uint8Array(bytes, start, size));
      at = start + size;
    }
  }).catch(function (error) {
    err('tavik.fonts: the faces were not fetched ahead (' + error + ')');
  }).then(function () {
    removeRunDependency('tavik-shipped-faces');
  });
}]);
