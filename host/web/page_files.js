// page_files.js: the page's file system and run, linked with --pre-js.
//
// The working folder lives in memory and is kept in the browser's
// localStorage for the page's origin, as one item that holds every file and
// folder in it (KANVO_FOLDER_ITEM). It is loaded before main starts and saved,
// synchronously, shortly after every change in it, when the page is hidden
// or left (visibilitychange, pagehide) and when the program ends, so what a
// program wrote, a recorded script above all, is there after a reload however
// soon it comes. A save writes the whole folder at once: the item is always
// one consistent folder, and a save the storage refuses (it holds some
// megabytes) leaves the last good one.
// The host's console mirror writes to CONSOLE_FILE; its lines go to the text
// element instead, newest at the bottom, and the file stays empty.
// main runs through ccall with {async: true}, which keeps its status across
// the suspensions of the wait; the status line shows how the run ended.
var KANVO_HOME = '/kanvo';
var KANVO_CONSOLE_FILE = '/tmp/kanvo-console';
var KANVO_FOLDER_ITEM = 'kanvo-folder';   // [[path in the folder, Latin-1 bytes or null for a folder], ...]
var KANVO_TEXT_LINES = 500;          // lines the text element keeps
var KANVO_SYNC_DELAY_MS = 100;       // changes closer together than this are saved once

Module['noInitialRun'] = true;
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  ENV['KANVO_CONSOLE'] = KANVO_CONSOLE_FILE;
  FS.mkdir(KANVO_HOME);
  FS.chdir(KANVO_HOME);
  kanvoLoadFolder();
  kanvoWatchFiles();
  // A hidden page may be discarded without another event; a left one is gone.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') kanvoSaveUnsaved();
  });
  window.addEventListener('pagehide', kanvoSaveUnsaved);
}]);

function kanvoLoadFolder() {
  var saved = null;
  try {
    saved = localStorage.getItem(KANVO_FOLDER_ITEM);
    // Parents come before their contents.
    if (saved !== null) JSON.parse(saved).forEach(function (entry) {
      var path = KANVO_HOME + '/' + entry[0];
      if (entry[1] === null) {
        FS.mkdir(path);
        return;
      }
      var bytes = new Uint8Array(entry[1].length);
      for (var i = 0; i < bytes.length; i++) bytes[i] = entry[1].charCodeAt(i);
      FS.writeFile(path, bytes);
    });
  } catch (error) {
    err('kanvo: the saved files cannot be read: ' + error);
  }
}

// The folder's entries, each folder before what it holds; symbolic links and
// devices are not kept.
function kanvoFolderEntries(folder, prefix, entries) {
  FS.readdir(folder).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var path = folder + '/' + name, mode = FS.lstat(path).mode;
    if (FS.isDir(mode)) {
      entries.push([prefix + name, null]);
      kanvoFolderEntries(path, prefix + name + '/', entries);
    } else if (FS.isFile(mode)) {
      var bytes = FS.readFile(path), text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      entries.push([prefix + name, text]);
    }
  });
  return entries;
}

var kanvoUnsaved = false;      // the folder changed since its last save
var kanvoSyncTimer = null;
var kanvoSaveRefused = false;  // the last save failed and said so
function kanvoSaveUnsaved() {
  if (kanvoSyncTimer !== null) {
    clearTimeout(kanvoSyncTimer);
    kanvoSyncTimer = null;
  }
  if (!kanvoUnsaved) return;
  kanvoUnsaved = false;
  try {
    localStorage.setItem(KANVO_FOLDER_ITEM, JSON.stringify(kanvoFolderEntries(KANVO_HOME, '', [])));
    kanvoSaveRefused = false;
  } catch (error) {
    if (!kanvoSaveRefused) err('kanvo: the files cannot be saved: ' + error);
    kanvoSaveRefused = true;
  }
}
function kanvoSaveSoon(path) {
  if (typeof path !== 'string' || (path !== KANVO_HOME && path.indexOf(KANVO_HOME + '/') !== 0)) return;
  kanvoUnsaved = true;
  if (kanvoSyncTimer === null) kanvoSyncTimer = setTimeout(kanvoSaveUnsaved, KANVO_SYNC_DELAY_MS);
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

// The absolute path an FS call names with a path or a node; null for
// anything else.
function kanvoPathOf(argument) {
  if (typeof argument === 'string') return PATH_FS.resolve(argument);
  if (argument !== null && typeof argument === 'object' && 'parent' in argument && 'name' in argument) {
    return FS.getPath(argument);
  }
  return null;
}

// Every change to the folder goes through one of these FS calls: creating
// (mknod, under open, mkdir and create), writing, truncating (open's O_TRUNC
// and ftruncate too), renaming, removing.
function kanvoWatchFiles() {
  var write = FS.write;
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
  ['mknod', 'truncate', 'rename', 'unlink', 'rmdir', 'symlink'].forEach(function (name) {
    var call = FS[name];
    FS[name] = function () {
      var paths = Array.prototype.map.call(arguments, kanvoPathOf);   // before a removal
      var result = call.apply(FS, arguments);
      paths.forEach(kanvoSaveSoon);
      return result;
    };
  });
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
  kanvoSaveUnsaved();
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
