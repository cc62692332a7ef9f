// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Keeps every file of the page, so that it opens with or without the
// network after the first visit. The cache's name changes with the files
// (the build writes their hash in), and a new version replaces the old.
'use strict';

const CACHE = 'connected-components-@FILES_HASH@';
// The build writes the list of files in.
const FILES = [/* @FILES@ */];

// From the server, past the browser's HTTP cache: that may still hold the
// last version's files as fresh, which would go into this version's cache.
self.addEventListener('install', (event) => {
  const requests = FILES.map((file) => new Request(file, {cache: 'reload'}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cache first: the files of one version never change.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(caches.match(event.request, {ignoreSearch: true})
    .then((hit) => hit || fetch(event.request)));
});
