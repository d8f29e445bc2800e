// The page's side of the game, run before it starts: its options from the page's address,
// the data folder on the browser's storage (IndexedDB), one game at a time per browser
// (Web Locks), the text field for a phone's keyboard, and the frame times.

// ?server=URL&offline&seed=N become the game's options. The service that serves the page
// is the game's service unless ?server= names another.
Module.arguments = (function (search) {
  const q = new URLSearchParams(search);
  const args = ['--data-dir', '/data'];
  if (q.has('offline')) args.push('--offline');
  if (q.get('seed')) args.push('--seed', q.get('seed'));
  const server = q.get('server') || (/^https?:$/.test(location.protocol) ? location.origin + '/' : '');
  if (server) args.push('--server', server);
  return args;
})(location.search);

Module.canvas = document.getElementById('canvas');

Module.zubrelNotice = function (english, slovenian) {
  const box = document.getElementById('notice');
  box.innerHTML = '';
  for (const text of [english, slovenian]) {
    const p = document.createElement('p');
    p.textContent = text;
    box.appendChild(p);
  }
  box.style.display = 'flex';
  Module.canvas.style.display = 'none';
};

// Storage: the folder is read before the game starts, and written back after each change
// the game makes and when the page goes away.
Module.zubrelStorage = { saving: false, again: false, saves: 0, failed: 0 };
Module.zubrelSave = function () {
  const s = Module.zubrelStorage;
  if (s.saving) { s.again = true; return; }
  s.saving = true;
  FS.syncfs(false, function (err) {
    s.saving = false;
    if (err) { s.failed++; console.error('zubrel: browser storage refused the data folder', err); }
    else s.saves++;
    if (s.again) { s.again = false; Module.zubrelSave(); }
  });
};
Module.zubrelStorageIdle = function () {
  return !Module.zubrelStorage.saving && !Module.zubrelStorage.again;
};
addEventListener('pagehide', function () { if (Module.zubrelGame) Module.zubrelSave(); });

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency('zubrel-data');
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  const load = function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('zubrel: browser storage could not be read', err);
      removeRunDependency('zubrel-data');
    });
  };
  if (!navigator.locks) { load(); return; }
  // Two tabs on one data folder would hand out the same game ids and overwrite each
  // other's saves: the second one waits a moment (a reload lets go of the old page's
  // hold) and then says why it does not start.
  navigator.locks.request('zubrel-data-folder', { signal: AbortSignal.timeout(3000) },
    function () { load(); return new Promise(function () {}); })
    .catch(function () {
      Module.zubrelNotice(
        'Zubrel is already open in another tab or window of this browser. Close it there, then reload this page.',
        'Zubrel je že odprt v drugem zavihku ali oknu tega brskalnika. Zaprite ga tam in znova naložite to stran.');
    });
});

// A prompt is open: the hidden field takes the focus so that a phone shows its keyboard.
// Keys with a character go to the game as key presses; what a phone's keyboard types
// without them (composed text) is handed over from the field's input events.
(function () {
  const field = document.getElementById('text-entry');
  let keyTyped = false;
  field.addEventListener('keydown', function (e) {
    keyTyped = e.key && e.key.length === 1 && e.keyCode !== 229;
  });
  field.addEventListener('keyup', function () { keyTyped = false; });
  field.addEventListener('input', function (e) {
    if (!keyTyped && e.data && Module.zubrelGame) {
      Module.ccall('zubrel_type', null, ['string'], [e.data]);
    } else if (!keyTyped && e.inputType === 'deleteContentBackward' && Module.zubrelGame) {
      Module.ccall('zubrel_type', null, ['string'], ['\b']);
    }
    keyTyped = false;
    field.value = '';
  });
  Module.zubrelTextEntry = function (open) {
    if (open) { field.value = ''; field.focus({ preventScroll: true }); }
    else { field.blur(); }
  };
})();

// Frame times in milliseconds, and the time from the page's start to the first frame.
Module.zubrelFrames = [];
Module.zubrelFrame = function (ms) {
  if (Module.zubrelFirstFrame === undefined) {
    Module.zubrelFirstFrame = performance.now();
    dispatchEvent(new Event('resize'));
  }
  if (Module.zubrelFrames.length < 100000) Module.zubrelFrames.push(ms);
};

Module.zubrelEnded = function () {
  Module.zubrelGame = 0;
  Module.zubrelNotice('Zubrel has closed. Reload the page to play again.',
                      'Zubrel se je zaprl. Za novo igro znova naložite stran.');
};

// Questions for tests and bug reports: "dump room", "area ButtonRoll", as the script
// driver answers them.
Module.zubrelQuery = function (line) {
  if (!Module.zubrelGame) return 'error: not running';
  return Module.ccall('zubrel_query', 'string', ['number', 'string'], [Module.zubrelGame, line]);
};

Module.printErr = function (text) { console.warn(text); };
