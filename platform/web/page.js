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

  // The module, compiled while its bytes arrive, with the download's
  // progress. The response is given the WebAssembly type here, so that a
  // server which sends another type still works. Its length is the
  // compressed size when the server compresses, so progress counts to the
  // larger of the two.
  async function compileWithProgress(url) {
    const response = await fetch(url);
    if (!response.ok) {
      throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    }
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total || typeof WebAssembly.compileStreaming !== 'function' ||
        typeof TransformStream !== 'function') {
      return WebAssembly.compile(await response.arrayBuffer());
    }
    let received = 0;
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.length;
        progress.value = Math.min(received / Math.max(total, received), 1);
        controller.enqueue(chunk);
      },
    }));
    return WebAssembly.compileStreaming(
        new Response(counted, {headers: {'Content-Type': 'application/wasm'}}));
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

  // What of a node makes its element: a change here builds the elements
  // anew, any other change is made to the elements in place, so that a
  // reader keeps its place in them.
  function shapeOf(tree) {
    return JSON.stringify(tree, ['role', 'name', 'children']);
  }

  // An attribute written only when it changes: the browser redoes its own
  // accessibility tree for every write, the same value or not.
  function setAttribute(element, name, value) {
    if (value === null) {
      if (element.hasAttribute(name)) {
        element.removeAttribute(name);
      }
    } else if (element.getAttribute(name) !== value) {
      element.setAttribute(name, value);
    }
  }

  // The node's state on its element, as built or as it changed.
  function apply(element, node) {
    switch (node.role) {
      case 'spinbutton':
        setAttribute(element, 'aria-valuenow', String(node.value));
        setAttribute(element, 'aria-valuemin', String(node.min));
        setAttribute(element, 'aria-valuemax', String(node.max));
        setAttribute(element, 'aria-valuetext', node.text || String(node.value));
        break;
      case 'img':
        setAttribute(element, 'aria-description', node.description || null);
        break;
      default:
        break;
    }
    if (node.role === 'label') {
      return;
    }
    setAttribute(element, 'data-focused', node.focused ? 'true' : null);
    setAttribute(element, 'id', node.focused ? 'mirror-focus' : null);
  }

  // The window's accessible tree as the page's own elements, in the order
  // of the nodes (each node before its children).
  let shownShape = '';
  let shownElements = [];
  function build(tree) {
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
    const elements = [];
    const make = (node) => {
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
          break;
        default:
          element = document.createElement('div');
      }
      apply(element, node);
      elements.push(element);
      for (const child of node.children || []) {
        element.appendChild(make(child));
      }
      return element;
    };
    mirror.replaceChildren(...tree.map(make));
    shownElements = elements;
  }

  function update(tree) {
    let at = 0;
    const visit = (node) => {
      apply(shownElements[at++], node);
      (node.children || []).forEach(visit);
    };
    tree.forEach(visit);
  }

  // The canvas has the keyboard: a reader hears the control in focus
  // there, as the window's own.
  function followFocus() {
    const canvas = screen.querySelector('canvas');
    if (canvas) {
      setAttribute(canvas, 'aria-activedescendant',
                   mirror.querySelector('#mirror-focus') ? 'mirror-focus' : null);
    }
  }

  function renderMirror(tree) {
    const shape = shapeOf(tree);
    if (shape === shownShape) {
      update(tree);
    } else {
      build(tree);
      shownShape = shape;
    }
    followFocus();
  }

  // The program's list of nodes, each before its children with their
  // number, as a tree; the list keeps the same node objects.
  function nest(nodes) {
    let at = 0;
    const take = () => {
      const node = nodes[at++];
      node.children = [];
      for (let i = 0; i < node.childCount && at < nodes.length; ++i) {
        node.children.push(take());
      }
      return node;
    };
    const roots = [];
    while (at < nodes.length) {
      roots.push(take());
    }
    return roots;
  }

  let lastNodes = [];
  let lastTree = [];
  function showMirror(json) {
    lastNodes = JSON.parse(json);
    lastTree = nest(lastNodes);
    renderMirror(lastTree);
  }

  // Changed members, [index, members] pairs, on the nodes and their
  // elements; a new name is a new element.
  function changeMirror(json) {
    const changes = JSON.parse(json);
    let renamed = false;
    const known = changes.filter(([index]) => index in lastNodes);
    for (const [index, members] of known) {
      const node = lastNodes[index];
      renamed = renamed || node.name !== members.name;
      Object.assign(node, members);
    }
    if (renamed || shownElements.length !== lastNodes.length) {
      renderMirror(lastTree);
      return;
    }
    for (const [index] of known) {
      apply(shownElements[index], lastNodes[index]);
    }
    followFocus();
  }

  // Each new graph is news, told in the live region at the next frame: of
  // several in one frame a reader needs the last, and the same words as the
  // region holds (one point draws alike every time) are news again, so the
  // region is emptied for a frame first and the reader hears a change.
  let lastAnnouncement = '';
  let announced = 0;
  let announcing = 0;  // the frame asked for, if any
  function showAnnouncement() {
    if (lastAnnouncement && announcement.textContent === lastAnnouncement) {
      announcement.textContent = '';
      announcing = requestAnimationFrame(showAnnouncement);
      return;
    }
    announcing = 0;
    announcement.textContent = lastAnnouncement;
    document.documentElement.dataset.announcements = String(announced);
  }

  function announce(text) {
    lastAnnouncement = text;
    announced += 1;
    if (!announcing) {
      announcing = requestAnimationFrame(showAnnouncement);
    }
  }

  let program = null;
  function ended() {
    // Nothing of the program runs on: its canvas and its module go.
    screen.hidden = true;
    screen.replaceChildren();
    mirror.replaceChildren();
    cancelAnimationFrame(announcing);
    announcing = 0;
    shownShape = '';
    shownElements = [];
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
    // The download, the compile and the program's script start first: the
    // WebGL probe below holds the page for a while on its first context,
    // and they go on meanwhile.
    const module = compileWithProgress('connected-components.wasm');
    const script = new Promise((resolve, reject) => {
      const element = document.createElement('script');
      element.src = 'connected-components.js';
      element.onload = resolve;
      element.onerror = () => reject(new Error('connected-components.js did not load'));
      document.head.appendChild(element);
    });
    // Neither may end the page's run with an unhandled rejection before the
    // probe's answer is known; the error is taken up below.
    module.catch(() => {});
    script.catch(() => {});
    if (!hasWebGL()) {
      fail('Этот браузер не даёт странице WebGL (или он выключен), а программа рисует окно ' +
           'через него. Включите в браузере аппаратное ускорение или откройте страницу в другом.');
      return;
    }
    try {
      const [compiled] = await Promise.all([module, script]);
      say('Запуск…');
      screen.hidden = false;
      // The module is compiled already; a failure to instantiate it ends
      // the start as any other would.
      let instantiateFailed = null;
      const instantiation = new Promise((_, reject) => {
        instantiateFailed = reject;
      });
      program = await Promise.race([instantiation, window.createQtAppInstance({
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(compiled, imports)
              .then((instance) => receive(instance, compiled), instantiateFailed);
          return {};
        },
        qtContainerElements: [screen],
        ccPage: {
          caption(text) {
            const title = text.trim();
            caption.textContent = title;
            document.title = title;
          },
          mirror: showMirror,
          mirrorChanges: changeMirror,
          announce,
          beep,
          ended,
        },
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      })]);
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
      if ('serviceWorker' in navigator) {
        // Keeps the files for the next visit, with or without the network;
        // registered once the window is up, so that its copies of the files
        // do not compete with the first load.
        navigator.serviceWorker.register('sw.js').catch(() => {});
      }
    } catch (error) {
      screen.hidden = true;
      fail('Программа не запустилась: ' + error.message);
      console.error(error);
    }
  }

  start();
})();
