// page_files.js: the page's file system and run, linked with --pre-js.
//
// The working folder is kept in the browser's IndexedDB (IDBFS): it is
// loaded before main starts, and written back shortly after every write,
// rename or removal in it, so a script recorded in the page is there after a
// reload. The host's console mirror writes to CONSOLE_FILE; its lines go to
// the text element instead, newest at the bottom, and the file stays empty.
// main runs through ccall with {async: true}, which keeps its status across
// the suspensions of the wait; the status line shows how the run ended.
var KANVO_HOME = '/kanvo';
var KANVO_CONSOLE_FILE = '/tmp/kanvo-console';
var KANVO_TEXT_LINES = 500;          // lines the text element keeps
var KANVO_SYNC_DELAY_MS = 100;       // writes closer together than this are saved once

Module['noInitialRun'] = true;
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  ENV['KANVO_CONSOLE'] = KANVO_CONSOLE_FILE;
  FS.mkdir(KANVO_HOME);
  FS.mount(IDBFS, {}, KANVO_HOME);
  FS.chdir(KANVO_HOME);
  addRunDependency('kanvo-files');
  FS.syncfs(true, function (error) {
    if (error) err('kanvo: the saved files cannot be read: ' + error);
    removeRunDependency('kanvo-files');
  });
  kanvoWatchFiles();
}]);

var kanvoSyncTimer = null;
function kanvoSaveSoon(path) {
  if (typeof path !== 'string' || path.indexOf(KANVO_HOME + '/') !== 0 || kanvoSyncTimer !== null) return;
  kanvoSyncTimer = setTimeout(function () {
    kanvoSyncTimer = null;
    FS.syncfs(false, function (error) { if (error) err('kanvo: the files cannot be saved: ' + error); });
  }, KANVO_SYNC_DELAY_MS);
}

var kanvoTextPending = '';
function kanvoShowText(bytes) {
  var text = '';
  for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i] & 255);
  if (kanvoTextPending === '') queueMicrotask(kanvoFlushText);   // one DOM update per task
  kanvoTextPending += text;
}
function kanvoFlushText() {
  var element = document.getElementById('kanvo-text');
  var end = kanvoTextPending.lastIndexOf('\n');
  if (end < 0) return;
  var lines = kanvoTextPending.substring(0, end).split('\n');
  kanvoTextPending = kanvoTextPending.substring(end + 1);
  // One text node a line, each with its line feed (the element's
  // white-space: pre shows them), so the element's text is the log's lines.
  var fragment = document.createDocumentFragment();
  lines.slice(-KANVO_TEXT_LINES).forEach(function (line) {
    fragment.appendChild(document.createTextNode(line + '\n'));
  });
  element.appendChild(fragment);
  while (element.childNodes.length > KANVO_TEXT_LINES) element.removeChild(element.firstChild);
  element.scrollTop = element.scrollHeight;
}

function kanvoWatchFiles() {
  var write = FS.write, rename = FS.rename, unlink = FS.unlink;
  FS.write = function (stream, buffer, offset, length) {
    var written = write.apply(FS, arguments);
    if (stream.path === KANVO_CONSOLE_FILE) {
      kanvoShowText(buffer.subarray(offset, offset + written));
      stream.position = 0;
      stream.node.usedBytes = 0;
    } else {
      kanvoSaveSoon(stream.path);
    }
    return written;
  };
  FS.rename = function (from, to) {
    rename.apply(FS, arguments);
    kanvoSaveSoon(FS.lookupPath(to).path);
  };
  FS.unlink = function (path) {
    var absolute = FS.lookupPath(path).path;
    unlink.apply(FS, arguments);
    kanvoSaveSoon(absolute);
  };
}

var kanvoEnded = false;
// The status line: "ended with status N" (data-status N) or "aborted".
function kanvoShowEnd(status) {
  if (kanvoEnded) return;
  kanvoEnded = true;
  var line = document.getElementById('kanvo-status');
  if (status === null) {
    line.textContent = 'aborted';
  } else {
    // As a shell reports it: exit(-1) ended with status 255.
    line.textContent = 'ended with status ' + (status & 255);
    line.setAttribute('data-status', String(status & 255));
  }
  if (kanvoSyncTimer !== null) {
    clearTimeout(kanvoSyncTimer);
    kanvoSyncTimer = null;
  }
  FS.syncfs(false, function () {});
}
Module['onExit'] = kanvoShowEnd;
// exit ends the program by throwing ExitStatus out of the wasm; that is no error.
window.addEventListener('error', function (event) {
  if (event.error instanceof ExitStatus) event.preventDefault();
});
Module['onAbort'] = function () { kanvoShowEnd(null); };
Module['onRuntimeInitialized'] = function () {
  // The async ccall holds the runtime alive while main runs, and a runtime
  // held alive ignores exit: no atexit handlers, no onExit. Once the program
  // exits (from main's end or from anywhere inside) nothing else may hold it.
  var exitRuntimeOnce = exit;
  exit = function (status, implicit) {
    runtimeKeepaliveCounter = 0;
    exitRuntimeOnce(status, implicit);
  };
  document.getElementById('kanvo-status').textContent = 'running';
  ccall('main', 'number', [], [], {async: true}).then(function (status) {
    try {
      exit(status);
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
  });
};
