// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The page around the program: loads it with a progress bar, says in words
// when the browser cannot run it, gives it the canvas, plays its beep, keeps
// its window's mirror for screen readers, hands it a phone keyboard's text,
// fits narrow screens, and shows that it ended. Each job
// is a module of its own; this one starts the program and hands it the
// page's side of PageWeb.h.
import {compileWithProgress, loadScript, mayCompileWasm} from './loading.js';
import {hasWebGL, knowsWebGL} from './webgl.js';
import {beep} from './bell.js';
import {actWith, changeMirror, clearMirror, followFocusWith, hasFocusedElement, setAttribute,
  showMirror} from './mirror.js';
import {announce, sayAtCaret} from './live-region.js';
import {showEnded} from './ending.js';
import {hideStatus, showFailure, showMessage, showProgress} from './status.js';
import {startTyping} from './typing.js';
import './viewport.js';

const screen = document.getElementById('screen');
const caption = document.getElementById('caption');
const windowElement = document.getElementById('window');

function showCaption(text) {
  const title = text.trim();
  caption.textContent = title;
  document.title = title;
}

function programCanvas() {
  return screen.querySelector('canvas');
}

// The canvas has the keyboard: a reader hears the control in focus there,
// as the window's own.
function followFocus() {
  const canvas = programCanvas();
  if (!canvas) {
    return;
  }
  setAttribute(canvas, 'aria-activedescendant', hasFocusedElement() ? 'mirror-focus' : null);
}

// The window for a screen reader: an application named by the caption,
// which holds the canvas with the keyboard and the mirror's controls. The
// application is the element around both, not the canvas: Qt makes its
// canvas editable (for the clipboard's events), and browsers give an
// editable element no children of another's (aria-owns), which would leave
// the controls outside the application, to a reader's browse mode.
function showWindow() {
  hideStatus();
  windowElement.setAttribute('role', 'application');
  windowElement.setAttribute('aria-labelledby', 'caption');
  const canvas = programCanvas();
  if (canvas) {
    canvas.focus();
    followFocus();
  }
  document.documentElement.dataset.state = 'running';
}

// A reader's act on a control of the mirror, done by the program's control;
// the keyboard goes back to the canvas, where the program has it.
function actInProgram(program, index, what) {
  program.ccMirrorAct(index, what);
  const canvas = programCanvas();
  if (canvas && document.activeElement !== canvas) {
    canvas.focus();
  }
}

// Whether the window may still be shown: not once the page has said that it
// failed or ended, when a reader must find nothing of it.
function isLive() {
  return !['ended', 'failed'].includes(document.documentElement.dataset.state);
}

// Qt's loader, given the module compiled already; a failure to
// instantiate it ends the start as any other would.
function startProgram(compiled) {
  let instantiateFailed = null;
  const instantiation = new Promise((_, reject) => {
    instantiateFailed = reject;
  });
  return Promise.race([instantiation, window.createQtAppInstance({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports)
          .then((instance) => receive(instance, compiled), instantiateFailed);
      return {};
    },
    qtContainerElements: [screen],
    ccPage: {
      caption: showCaption,
      mirror: (json) => isLive() && showMirror(json),
      mirrorChanges: (json) => isLive() && changeMirror(json),
      announce,
      sayAtCaret,
      beep,
      ended: showEnded,
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  })]);
}

function showNoWebGL() {
  screen.hidden = true;
  screen.replaceChildren();
  clearMirror();
  windowElement.removeAttribute('role');
  showFailure('Этот браузер не даёт странице WebGL (или он выключен), а программа рисует ' +
              'окно через него. Включите в браузере аппаратное ускорение или откройте ' +
              'страницу в другом.');
}

// After a failure: whether it came of WebGL refused, and then the page says
// so instead of the program's window.
function failWithoutWebGL() {
  if (document.documentElement.dataset.state === 'failed' || hasWebGL()) {
    return document.documentElement.dataset.state === 'failed';
  }
  showNoWebGL();
  return true;
}

async function start() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showFailure('Этот браузер не выполняет WebAssembly, а программа написана для него. ' +
                'Откройте страницу в браузере поновее: Chrome, Edge, Firefox или Safari.');
    return;
  }
  if (!mayCompileWasm()) {
    showFailure('Браузер не разрешает этой странице выполнять WebAssembly, а программа ' +
                'написана для него: так велит политика безопасности (Content-Security-Policy), ' +
                'которую сайт прислал со страницей, или настройка браузера. Откройте ' +
                'страницу с другого сайта или в другом браузере.');
    return;
  }
  followFocusWith(followFocus);
  if (!knowsWebGL()) {
    showNoWebGL();
    return;
  }
  const module = compileWithProgress(fetch('connected-components.wasm'), showProgress);
  const script = loadScript('connected-components.js');
  // A program without WebGL fails in Qt's code, as an error the start may
  // not see.
  window.addEventListener('error', failWithoutWebGL);
  try {
    const [compiled] = await Promise.all([module, script]);
    showMessage('Запуск…');
    screen.hidden = false;
    const program = await startProgram(compiled);
    // The program may have ended already, or failed for want of WebGL.
    if (isLive()) {
      startTyping(program);
      actWith((index, what) => actInProgram(program, index, what));
      showWindow();
    }
    if ('serviceWorker' in navigator) {
      // Keeps the files for the next visit, with or without the network;
      // registered once the window is up, so that its copies of the files
      // do not compete with the first load.
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  } catch (error) {
    if (!failWithoutWebGL()) {
      screen.hidden = true;
      clearMirror();
      showFailure('Программа не запустилась: ' + error.message);
      console.error(error);
    }
  }
}

start();
