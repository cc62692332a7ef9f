// The page around the program: loads it with a progress bar, says in words
// when the browser cannot run it, gives it the canvas, plays its beep, keeps
// its window's mirror for screen readers, and shows that it ended.
'use strict';

(() => {
  const screen = document.getElementById('screen');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const progress = document.getElementById('progress');
  const restart = document.getElementById('restart');
  const caption = document.getElementById('caption');
  const mirror = document.getElementById('mirror');
  const announcement = document.getElementById('announcement');

  function say(text) {
    message.textContent = text;
    status.hidden = false;
  }

  function fail(text) {
    say(text);
    progress.hidden = true;
    document.documentElement.dataset.state = 'failed';
  }

  function hasWebGL() {
    const probe = document.createElement('canvas');
    try {
      return Boolean(probe.getContext('webgl2') || probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }

  // The .wasm file with its progress; the response's length is the
  // compressed size when the server compresses, so progress counts to the
  // larger of the two.
  async function fetchWithProgress(url) {
    const response = await fetch(url);
    if (!response.ok) {
      throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    }
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total) {
      return response.arrayBuffer();
    }
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) {
        break;
      }
      chunks.push(value);
      received += value.length;
      progress.value = Math.min(received / Math.max(total, received), 1);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  }

  let audio = null;
  // A short tone, as a desktop's warning sound. A page may play sound only
  // after the user's first gesture; a beep always follows a key or a click.
  function beep() {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 750;
      gain.gain.value = 0.08;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.12);
    } catch (e) {
      // No sound is no error.
    }
  }

  function labelId(index) {
    return 'mirror-label-' + index;
  }

  // The window's accessible tree as the page's own elements.
  function renderMirror(tree) {
    const labels = new Map();
    let count = 0;
    const collectLabels = (nodes) => {
      for (const node of nodes) {
        if (node.role === 'label' && !labels.has(node.name)) {
          labels.set(node.name, labelId(count++));
        }
        collectLabels(node.children || []);
      }
    };
    collectLabels(tree);
    const build = (node) => {
      let element;
      switch (node.role) {
        case 'window':
          element = document.createElement('section');
          element.setAttribute('aria-labelledby', 'caption');
          break;
        case 'label':
          element = document.createElement('span');
          element.id = labels.get(node.name);
          element.textContent = node.name;
          break;
        case 'spinbutton':
          element = document.createElement('div');
          element.setAttribute('role', 'spinbutton');
          if (labels.has(node.name)) {
            element.setAttribute('aria-labelledby', labels.get(node.name));
          } else {
            element.setAttribute('aria-label', node.name);
          }
          element.setAttribute('aria-valuenow', String(node.value));
          element.setAttribute('aria-valuemin', String(node.min));
          element.setAttribute('aria-valuemax', String(node.max));
          element.setAttribute('aria-valuetext', node.text || String(node.value));
          break;
        case 'button':
          element = document.createElement('button');
          element.type = 'button';
          element.tabIndex = -1;
          element.textContent = node.name;
          break;
        case 'img':
          element = document.createElement('div');
          element.setAttribute('role', 'img');
          element.setAttribute('aria-label', node.name);
          if (node.description) {
            element.setAttribute('aria-description', node.description);
          }
          break;
        default:
          element = document.createElement('div');
      }
      if (node.focused) {
        element.dataset.focused = 'true';
        element.id = 'mirror-focus';
      }
      for (const child of node.children || []) {
        element.appendChild(build(child));
      }
      return element;
    };
    mirror.replaceChildren(...tree.map(build));
    // The canvas has the keyboard: a reader hears the control in focus
    // there, as the window's own.
    const canvas = screen.querySelector('canvas');
    if (canvas && mirror.querySelector('#mirror-focus')) {
      canvas.setAttribute('aria-activedescendant', 'mirror-focus');
    } else if (canvas) {
      canvas.removeAttribute('aria-activedescendant');
    }
  }

  let lastAnnouncement = '';
  function announce(text) {
    // The same words twice (one point draws alike every time) are news
    // again: the region is emptied first, so the reader hears a change.
    if (text === lastAnnouncement) {
      announcement.textContent = '';
    }
    lastAnnouncement = text;
    requestAnimationFrame(() => {
      announcement.textContent = text;
      document.documentElement.dataset.announcements =
        String(Number(document.documentElement.dataset.announcements || 0) + 1);
    });
  }

  let program = null;
  let lastTree = [];
  function ended() {
    // Nothing of the program runs on: its canvas and its module go.
    screen.hidden = true;
    screen.replaceChildren();
    mirror.replaceChildren();
    program = null;
    say('Программа завершена.');
    progress.hidden = true;
    restart.hidden = false;
    restart.focus();
    document.documentElement.dataset.state = 'ended';
  }

  restart.addEventListener('click', () => location.reload());

  async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      fail('Этот браузер не выполняет WebAssembly, а программа написана для него. ' +
           'Откройте страницу в браузере поновее: Chrome, Edge, Firefox или Safari.');
      return;
    }
    if (!hasWebGL()) {
      fail('Этот браузер не даёт странице WebGL (или он выключен), а программа рисует окно ' +
           'через него. Включите в браузере аппаратное ускорение или откройте страницу в другом.');
      return;
    }
    if ('serviceWorker' in navigator) {
      // Keeps the files for the next visit, with or without the network.
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
    try {
      const loadScript = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'connected-components.js';
        script.onload = resolve;
        script.onerror = () => reject(new Error('connected-components.js did not load'));
        document.head.appendChild(script);
      });
      const [wasmBinary] = await Promise.all([
        fetchWithProgress('connected-components.wasm'), loadScript]);
      say('Запуск…');
      screen.hidden = false;
      program = await window.createQtAppInstance({
        wasmBinary,
        qtContainerElements: [screen],
        ccPage: {
          caption(text) {
            const title = text.trim();
            caption.textContent = title;
            document.title = title;
          },
          mirror(json) {
            lastTree = JSON.parse(json);
            renderMirror(lastTree);
          },
          announce,
          beep,
          ended,
        },
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      });
      if (document.documentElement.dataset.state !== 'ended') {
        status.hidden = true;
        const canvas = screen.querySelector('canvas');
        if (canvas) {
          // The window for a screen reader: an application named by the
          // caption, whose controls are the mirror's.
          canvas.setAttribute('role', 'application');
          canvas.setAttribute('aria-label', document.title);
          canvas.setAttribute('aria-owns', 'mirror');
          canvas.focus();
          renderMirror(lastTree);
        }
        document.documentElement.dataset.state = 'running';
      }
    } catch (error) {
      screen.hidden = true;
      fail('Программа не запустилась: ' + error.message);
      console.error(error);
    }
  }

  start();
})();
