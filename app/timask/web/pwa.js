// The page's side of the installable game. Once the game has drawn its first
// frame, the pictures the menu does not show arrive (timask-later.data) and
// then the service worker is registered, so that neither competes with the
// first frame for the link.
// A new build's worker is told to take over only when this page holds all
// of its own files, so a running game never reads a file of another build.
(function () {
  "use strict";
  var M = window.Module || (window.Module = {});
  var ready = false;

  function offer(worker) {
    if (worker && navigator.serviceWorker.controller) worker.postMessage("take-over");
  }

  function register() {
    ready = true;
    M.timaskFilesReady = true;
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").then(function (reg) {
      function watch(worker) {
        if (!worker) return;
        worker.addEventListener("statechange", function () {
          if (worker.state === "installed") offer(worker);
        });
      }
      offer(reg.waiting);
      watch(reg.installing);
      reg.addEventListener("updatefound", function () { watch(reg.installing); });
      // Asks the server for a new build now, not only on the next visit.
      return reg.update();
    }).catch(function (e) {
      console.warn("timask: the game is not kept for offline play: " + e.message);
    });
  }

  // The pictures and sounds the menu does not need, written into the game's
  // files; the game looks for a picture or a sound again once it is there.
  function loadRest() {
    fetch("timask-later.json").then(function (r) {
      if (!r.ok) throw new Error("timask-later.json: HTTP " + r.status);
      return r.json();
    }).then(function (list) {
      return fetch(list.data).then(function (r) {
        if (!r.ok) throw new Error(list.data + ": HTTP " + r.status);
        return r.arrayBuffer();
      }).then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        list.files.forEach(function (f) {
          if (f.start < 0 || f.end > bytes.length || f.start > f.end) throw new Error(list.data + " is cut short");
          M.FS.mkdirTree(f.path.slice(0, f.path.lastIndexOf("/")));
          M.FS.writeFile(f.path, bytes.subarray(f.start, f.end));
        });
      });
    }).then(register, function (e) {
      console.warn("timask: the later pictures did not load: " + e.message);
      register();
    });
  }

  var shown = M.onFirstFrame;
  M.onFirstFrame = function () {
    if (shown) shown.apply(this, arguments);
    if (!ready) loadRest();
  };
})();
