// Runs inside the game's module, before main. The save folder lives in the page's memory; this
// reads it back from the browser's IndexedDB before the game starts, and copies it there after
// every write the game asks for (one copy at a time; a write during a copy starts another).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save-folder');
  FS.syncfs(true, function (error) {
    if (error) err('Saved state: the browser copy cannot be read: ' + error);
    removeRunDependency('save-folder');
  });
});

(function () {
  var copying = false;
  var again = false;
  Module['syncSaveFolder'] = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) err('Saved state: the browser copy cannot be written: ' + error);
      if (again) {
        again = false;
        Module['syncSaveFolder']();
      } else if (Module['onSaveFolderSynced']) {
        Module['onSaveFolderSynced']();
      }
    });
  };
})();
