// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Typing from a phone's keyboard. For a field, Qt for WebAssembly focuses
// an input element of its own (in the body on Android, in the canvas on
// iOS), whose events its own handler reads badly: it takes the last
// character of each and knows nothing of compositions. The page takes those
// events first and hands each committed text to the program
// (Module.ccType, TypingWeb.cpp), which presses its characters' keys in
// the window: the field takes or refuses them by its own rules.

// Every field of the window takes a number: the keyboard with digits, and
// nothing of a keyboard's help with words.
const KEYBOARD = {
  inputmode: 'numeric', enterkeyhint: 'done', autocomplete: 'off', autocorrect: 'off',
  autocapitalize: 'off', spellcheck: 'false',
};

let program = null;

// The page has no input element of its own: each one is Qt's.
function isQtInput(target) {
  return target instanceof HTMLInputElement;
}

function setKeyboard(input) {
  for (const [name, value] of Object.entries(KEYBOARD)) {
    if (input.getAttribute(name) !== value) {
      input.setAttribute(name, value);
    }
  }
}

function markQtInputs() {
  document.querySelectorAll('input').forEach(setKeyboard);
}

function type(text) {
  if (program && text) {
    program.ccType(text);
  }
}

// The input holds only what is being composed: the rest has gone to the
// program already.
function commit(input) {
  type(input.value);
  input.value = '';
}

// Each listener is on the window, in the capture phase, so that Qt's own
// on the input never sees the event. Keys (a Backspace in the empty input,
// Enter) go to Qt's own handler for keys as they come.
function onInput(event) {
  if (!isQtInput(event.target)) {
    return;
  }
  event.stopImmediatePropagation();
  if (!event.isComposing) {
    commit(event.target);
  }
}

function onCompositionEnd(event) {
  if (isQtInput(event.target)) {
    commit(event.target);
  }
}

// The program's typing from the page's side, once it runs.
export function startTyping(instance) {
  program = instance;
  markQtInputs();
  // Qt makes its input as the program starts, and puts it in the body
  // (Android) or in the canvas (iOS) when a field takes the focus.
  new MutationObserver(markQtInputs).observe(document.body, {childList: true, subtree: true});
}

window.addEventListener('input', onInput, true);
window.addEventListener('compositionend', onCompositionEnd, true);

export function stopTyping() {
  program = null;
}
