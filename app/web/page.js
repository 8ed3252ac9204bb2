// The page around the game: checks for WebGL 2, turns the query string into the game's
// command line, makes sure only one tab plays on this browser's saved state, shows the
// download's progress, then starts scopeline.js. The game itself is the same program as on
// the desktop; its standard output and errors go to the console.
(function () {
  'use strict';
  const cover = document.getElementById('cover');
  const message = document.getElementById('message');
  const progress = document.getElementById('progress');
  const bar = document.getElementById('bar');
  const canvas = document.getElementById('canvas');

  function say(text) {
    message.textContent = text;
    cover.classList.remove('gone');
  }

  // The options of the desktop's command line that make sense in a page; a flag is written
  // `?autoplay`, a value `?level=desert-1`. Each value is one argument of its own, and the game
  // checks it as it checks its command line.
  const valueOptions = ['level', 'seed', 'clock', 'ads', 'weapon', 'missions', 'quality', 'size', 'frames'];
  const flagOptions = ['autoplay', 'fixed-step', 'headless', 'quiet', 'offline', 'bench'];

  function commandLine(query) {
    const args = ['--save-dir', '/save'];
    for (const [name, value] of query) {
      if (valueOptions.includes(name)) args.push('--' + name, value);
      else if (flagOptions.includes(name)) args.push('--' + name);
      else if (name !== 'script') console.warn('scopeline page: unknown option "' + name + '" left out');
    }
    return args;
  }

  // `?script=NAME`: an interface script served beside the page (never another site's file).
  async function fetchScript(query) {
    const name = query.get('script');
    if (!name) return null;
    const url = new URL(name, location.href);
    if (url.origin !== location.origin) throw new Error('the script must come from this page\'s own site');
    const response = await fetch(url, { cache: 'no-store' });
    if (!response.ok) throw new Error('the script ' + url.pathname + ' could not be read (' + response.status + ')');
    return response.text();
  }

  // One copy per saved state, as on the desktop: a second tab says so and waits, and starts
  // by itself once the first one closes. The lock is the browser's own, let go when a tab goes.
  function holdTheSave(start) {
    const name = 'scopeline-saved-state';
    const busy = 'Scopeline is open in another tab. Close it to play here; this tab starts by itself then.';
    if (navigator.locks) {
      navigator.locks.request(name, { ifAvailable: true }, (lock) => {
        if (lock) return new Promise(() => start());  // held as long as this tab lives
        say(busy);
        return navigator.locks.request(name, () => new Promise(() => start()));
      });
      return;
    }
    // Pages served without a secure origin have no locks: tabs ask each other on a channel.
    const channel = new BroadcastChannel(name);
    let playing = false;
    let answered = false;
    channel.onmessage = (event) => {
      if (event.data === 'who' && playing) channel.postMessage('here');
      if (event.data === 'here') answered = true;
    };
    const ask = () => {
      answered = false;
      channel.postMessage('who');
      setTimeout(() => {
        if (answered) {
          say(busy);
          setTimeout(ask, 1000);
        } else {
          playing = true;
          start();
        }
      }, 300);
    };
    ask();
  }

  function showProgress(text) {
    const parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (parts) {
      progress.hidden = false;
      bar.style.width = Math.min(100, (100 * Number(parts[1])) / Math.max(1, Number(parts[2]))) + '%';
    }
  }

  function startGame(args, script) {
    say('Loading...');
    if (script !== null) args.push('--script', '/script.txt');
    window.Module = {
      canvas: canvas,
      arguments: args,
      print: (line) => console.log(line),
      printErr: (line) => console.error(line),
      setStatus: showProgress,
      preRun: [() => script !== null && Module.FS.writeFile('/script.txt', script)],
      onRuntimeInitialized: () => {
        cover.classList.add('gone');
        canvas.focus();
      },
      // A run that ended well leaves the page as it is; one that failed says why on top.
      onGameEnded: (code) => {
        console.log('scopeline: exit ' + code);
        document.title = 'Scopeline (ended)';
        if (code !== 0) say('The game stopped (exit code ' + code + '); the console says why.');
      },
      onAbort: (what) => say('The game stopped: ' + what),
    };
    const tag = document.createElement('script');
    tag.src = 'scopeline.js';
    tag.onerror = () => say('scopeline.js could not be loaded.');
    document.body.appendChild(tag);
  }

  const query = new URLSearchParams(location.search);
  const headless = query.has('headless');
  if (!headless && !document.createElement('canvas').getContext('webgl2')) {
    say('Scopeline needs WebGL 2, which this browser does not offer (or has turned off). ' +
        'A current Chrome, Firefox, Edge or Safari has it.');
    return;
  }
  fetchScript(query).then(
    (script) => holdTheSave(() => startGame(commandLine(query), script)),
    (error) => say('Scopeline cannot start: ' + error.message),
  );
})();
