// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The window's mirror for screen readers: the window's accessible tree as
// the page's own elements. The program decides what is sent
// (AccessibleMirrorWeb.cpp): the whole list of elements when the page must
// build them anew, and afterwards only the members that changed, to be
// made to the same elements in place, so that a reader keeps its place.
const mirror = document.getElementById('mirror');

// The program's nodes, each before its children, and their elements at the
// same indexes.
let nodes = [];
let elements = [];
// Told when the focus may have moved between the window's controls.
let onFocusChange = () => {};
// Does to the program's control at an index what a reader did to its
// element: 'focus', 'press', 'up' or 'down'.
let act = () => {};

// An attribute written only when it changes: the browser redoes its own
// accessibility tree for every write, the same value or not; null removes it.
export function setAttribute(element, name, value) {
  if (value === null) {
    if (element.hasAttribute(name)) {
      element.removeAttribute(name);
    }
  } else if (element.getAttribute(name) !== value) {
    element.setAttribute(name, value);
  }
}

// The node's state on its element, as built or as it changed.
function showState(element, node) {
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

// A label's element has an id of its own, by which a field of the same
// name is labelled.
function labelIds() {
  const ids = new Map();
  for (const node of nodes) {
    if (node.role === 'label' && !ids.has(node.name)) {
      ids.set(node.name, 'mirror-label-' + ids.size);
    }
  }
  return ids;
}

// The keys of a spin button that step it, as the window's field steps for
// them; a browser sends them for a reader's own increment and decrement.
const STEPS = {ArrowUp: 'up', ArrowDown: 'down'};

// A control a reader reaches in the page's own way (its browse mode) hands
// the keyboard to the program's control: a reader then works it as the
// window's, and no element of the mirror keeps a focus that does nothing.
function actOn(element, index) {
  element.tabIndex = -1;
  element.addEventListener('focus', () => act(index, 'focus'));
  if (element.tagName === 'BUTTON') {
    element.addEventListener('click', () => act(index, 'press'));
  } else {
    element.addEventListener('keydown', (event) => {
      if (event.key in STEPS) {
        event.preventDefault();
        act(index, STEPS[event.key]);
      }
    });
  }
}

function makeElement(node, index, labels, fieldNames) {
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
      // A label read as the name of its field, and not once more before it.
      if (fieldNames.has(node.name)) {
        element.setAttribute('aria-hidden', 'true');
      }
      break;
    case 'spinbutton':
      element = document.createElement('div');
      element.setAttribute('role', 'spinbutton');
      if (labels.has(node.name)) {
        element.setAttribute('aria-labelledby', labels.get(node.name));
      } else {
        element.setAttribute('aria-label', node.name);
      }
      actOn(element, index);
      break;
    case 'button':
      element = document.createElement('button');
      element.type = 'button';
      element.textContent = node.name;
      actOn(element, index);
      break;
    case 'img':
      element = document.createElement('div');
      element.setAttribute('role', 'img');
      element.setAttribute('aria-label', node.name);
      break;
    default:
      element = document.createElement('div');
  }
  showState(element, node);
  return element;
}

// The elements of the list, each inside its parent: a node's childCount
// nodes that follow it (with their own children) are its children.
function buildElements() {
  const labels = labelIds();
  const fieldNames = new Set(nodes.filter((node) => node.role === 'spinbutton')
      .map((node) => node.name));
  elements = nodes.map((node, index) => makeElement(node, index, labels, fieldNames));
  const roots = [];
  let at = 0;
  const place = (parent) => {
    const index = at++;
    parent.push(elements[index]);
    const children = [];
    for (let i = 0; i < nodes[index].childCount && at < nodes.length; ++i) {
      place(children);
    }
    elements[index].append(...children);
  };
  while (at < nodes.length) {
    place(roots);
  }
  mirror.replaceChildren(...roots);
}

// The program's whole list of elements, as JSON: built anew.
export function showMirror(json) {
  nodes = JSON.parse(json);
  buildElements();
  onFocusChange();
}

// The changed members as JSON [index, members] pairs, made to the elements
// in place. A change for an element the page does not hold is passed over.
export function changeMirror(json) {
  for (const [index, members] of JSON.parse(json)) {
    if (index in nodes) {
      Object.assign(nodes[index], members);
      showState(elements[index], nodes[index]);
    }
  }
  onFocusChange();
}

export function clearMirror() {
  nodes = [];
  elements = [];
  mirror.replaceChildren();
}

// The control with the window's focus, as a node ({role, name, ...}), if any.
export function focusedNode() {
  return nodes.find((node) => node.focused && node.role !== 'label') || null;
}

export function hasFocusedElement() {
  return mirror.querySelector('#mirror-focus') !== null;
}

export function followFocusWith(callback) {
  onFocusChange = callback;
}

export function actWith(callback) {
  act = callback;
}
