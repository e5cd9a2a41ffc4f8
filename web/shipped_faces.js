// Linked before the program's own script (--pre-js): the faces its first screen draws with are
// files beside it (/fonts/), which the page asks for as it arrives, beside the program (its
// <link rel="preload" data-tavik-face> elements). The program starts once they are in its file
// system (/shipped-faces/), where it reads them (theme/app_fonts.cpp); a face that could not be
// fetched is left out, and the program fetches it itself once it runs.
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  var links = Array.prototype.slice.call(document.querySelectorAll('link[rel="preload"][data-tavik-face]'));
  FS.mkdirTree('/shipped-faces');
  if (links.length === 0) {
    return;
  }
  addRunDependency('tavik-shipped-faces');
  Promise.all(links.map(function (link) {
    var name = link.getAttribute('href').replace(/^.*\//, '');
    // The same request as the preload's (same address, same mode), so that it takes its answer.
    return fetch(link.href, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) {
        throw new Error(response.status + ' ' + response.statusText);
      }
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.writeFile('/shipped-faces/' + name, new Uint8Array(bytes));
    }).catch(function (error) {
      err('tavik.fonts: ' + name + ' not fetched ahead (' + error + ')');
    });
  })).then(function () {
    removeRunDependency('tavik-shipped-faces');
  });
}]);
