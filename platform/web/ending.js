// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The end of the program and the start of a new one: when the form has
// closed, nothing of the program runs on (its canvas and its module go),
// and the page offers to start it again.
import {showFinalMessage} from './status.js';
import {clearMirror} from './mirror.js';
import {stopAnnouncing} from './live-region.js';
import {stopTyping} from './typing.js';

const screen = document.getElementById('screen');
const restart = document.getElementById('restart');

restart.addEventListener('click', () => location.reload());

export function showEnded() {
  screen.hidden = true;
  screen.replaceChildren();
  clearMirror();
  document.getElementById('window').removeAttribute('role');
  stopAnnouncing();
  stopTyping();
  showFinalMessage('Программа завершена.');
  restart.hidden = false;
  restart.focus();
  document.documentElement.dataset.state = 'ended';
}
