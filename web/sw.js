// The game's service worker: keeps one build of the game so it plays without a network after
// the first visit. The build writes this file with the build's version (a digest of its files)
// and their list, so a new build is a new worker:
//   - installing, it fetches every file of its build afresh into a cache of its own;
//   - it then waits while a page of the old build plays, which keeps the old files, until
//     that page, between races, has stored its saves and asks it to take over ("take-over"),
//     or until the game is next opened;
//   - taking over, it drops the caches of older builds. Saves live in IndexedDB, which no
//     cache touches.
// Requests for the build's files are answered from its cache; the page itself, whatever its
// query (?run=…), is the build's index.html. Anything else goes to the network.
'use strict';

var version = '@DOWNRUSH_VERSION@';
var files = @DOWNRUSH_FILES@;
var cacheName = 'downrush-' + version;
var prefix = 'downrush-';

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(cacheName).then(function(cache) {
    return Promise.all(files.map(function(name) {
      // Past any HTTP cache: the files must be this build's.
      return fetch(new Request(name, {cache: 'reload'})).then(function(response) {
        if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
        return cache.put(name, response);
      });
    }));
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf(prefix) === 0 && name !== cacheName;
    }).map(function(name) { return caches.delete(name); }));
  }));
});

self.addEventListener('message', function(event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  var name = url.pathname.slice(scope.pathname.length);
  if (name === '') name = 'index.html';
  if (files.indexOf(name) < 0) return;
  event.respondWith(caches.open(cacheName).then(function(cache) {
    return cache.match(name);
  }).then(function(cached) {
    return cached || fetch(request);
  }));
});
