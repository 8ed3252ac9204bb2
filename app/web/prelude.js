// Runs inside the game's module, before main. The save folder /save lives in the page's memory
// and lasts in the browser's IndexedDB: it is read back from there before the game starts and
// copied there after every write the game commits. That copy takes a moment, and a tab closed
// during it would lose the newest commit; so each commit is first put, whole and at once, in
// the page's local storage, which keeps it through a closed tab, and taken out again once
// IndexedDB holds it. A start finds it there only when the last copy did not finish.
(function () {
  var folder = '/save';
  var pendingKey = 'scopeline-save-folder-pending';

  function folderFiles() {
    var files = {};
    FS.readdir(folder).forEach(function (name) {
      var path = folder + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) files[name] = FS.readFile(path);
    });
    return files;
  }

  function toText(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromText(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function keepPending() {
    var files = folderFiles();
    var encoded = {};
    for (var name in files) encoded[name] = toText(files[name]);
    try {
      localStorage.setItem(pendingKey, JSON.stringify(encoded));
    } catch (error) {
      err('Saved state: the local copy cannot be kept (' + error + '); IndexedDB alone holds it');
    }
  }

  // A commit the last visit made but could not copy to IndexedDB: it is newer than that copy.
  function restorePending() {
    var text = null;
    try {
      text = localStorage.getItem(pendingKey);
    } catch (error) {
      return;
    }
    if (!text) return;
    var files = JSON.parse(text);
    for (var name in files) FS.writeFile(folder + '/' + name, fromText(files[name]));
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('save-folder');
    FS.syncfs(true, function (error) {
      if (error) err('Saved state: the IndexedDB copy cannot be read: ' + error);
      restorePending();
      removeRunDependency('save-folder');
    });
  });

  var copying = false;
  var again = false;
  function copyToIndexedDb() {
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        err('Saved state: the IndexedDB copy cannot be written: ' + error);
      } else if (!again) {
        localStorage.removeItem(pendingKey);
      }
      if (again) {
        again = false;
        copyToIndexedDb();
      }
    });
  }

  Module['syncSaveFolder'] = function () {
    keepPending();
    if (copying) again = true;
    else copyToIndexedDb();
  };
})();
