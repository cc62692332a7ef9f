// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The page's message under the caption: what the page is doing, or why the
// program does not run.
const status = document.getElementById('status');
const message = document.getElementById('message');
const progress = document.getElementById('progress');

export function showMessage(text) {
  message.textContent = text;
  status.hidden = false;
}

export function showProgress(fraction) {
  progress.value = fraction;
}

export function hideStatus() {
  status.hidden = true;
}

// The message alone: nothing loads any more.
export function showFinalMessage(text) {
  showMessage(text);
  progress.hidden = true;
}

export function showFailure(text) {
  showFinalMessage(text);
  document.documentElement.dataset.state = 'failed';
}
