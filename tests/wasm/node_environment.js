// node_environment.js: the test programs' environment is node's. A program
// built by emscripten sees a fixed set of variables of its own; CTest passes
// KANVO_PLATFORM and the tests' temporary folders through the real one.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => Object.assign(ENV, process.env));
