# The two commands of the README:
#   make run   installs what is missing, builds the library and the traffic
#              program, and runs the animation
#   make test  installs what is missing, builds, and runs every test stage,
#              the sanitizer build included, then prints one summary line
# and for the browser:
#   make web   installs what is missing, builds FreeType for WebAssembly and
#              writes build-web/traffic.html, bounce.html and catcher.html
#              (PROGRAM=path/to/program.cpp adds a page for that program,
#              PROGRAM="a.cpp b.cpp" one for each; a relative path is taken
#              from the folder make was started in, so make -C works too)
#   make serve serves build-web/ on 127.0.0.1 (PORT, default 8000) and names
#              the pages the last make web built for PROGRAM
#   make web-programs  prints the programs PROGRAM names, as make web reads them
# and for Windows (cross-built with MinGW-w64, tested under Wine):
#   make windows        installs what is missing, builds FreeType, zlib,
#                       libpng and giflib for Windows and writes
#                       build-windows/traffic.exe beside its fonts/ and the
#                       package build-windows/kanvo-VERSION-win64.zip
#   make check-windows  the test suites and the captures under Wine
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD ?= build-web
PROGRAM ?=
PORT ?= 8000
FUZZ_BUILD ?= build-fuzz
INSTALL_BUILD ?= build-install
# make install PREFIX=DIR (CMAKE_INSTALL_PREFIX=DIR works too); DESTDIR stages.
PREFIX ?= $(or $(CMAKE_INSTALL_PREFIX),/usr/local)
DESTDIR ?=
INSTALL_PREFIX = $(abspath $(PREFIX))
INSTALL_DESTDIR = $(if $(DESTDIR),$(abspath $(DESTDIR)))

# The stages of `make test`, each STAGE:FOLDER. STAGE is a target below that
# runs $(CTEST) inside FOLDER; every stage runs, whatever the ones before it
# did, and scripts/test-summary.sh then sums the results of all the folders.
WEB_TESTS_BUILD ?= build-web-tests
WASM_TESTS_BUILD ?= build-wasm-tests
WINDOWS_BUILD ?= build-windows
WINDOWS_TESTS_BUILD ?= build-windows-tests
TEST_STAGES := check:$(BUILD) check-sanitize:$(ASAN_BUILD) check-fuzz:$(FUZZ_BUILD) check-web:$(WEB_TESTS_BUILD) \
               check-wasm:$(WASM_TESTS_BUILD) check-windows:$(WINDOWS_TESTS_BUILD)
TEST_RESULTS := ctest-results.xml
CTEST = ctest --output-on-failure -j $(JOBS) --output-junit $(TEST_RESULTS)

# cmake's own make runs below this one; no "Entering directory" lines from it.
MAKEFLAGS += --no-print-directory
CONFIGURE = cmake --log-level=NOTICE -S . -B

.PHONY: all deps configure build run test check check-sanitize check-fuzz check-web check-wasm bench fuzz install clean \
        web web-deps web-programs serve windows windows-deps check-windows

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@echo "Configuring $(BUILD)/"
	@$(CONFIGURE) $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target traffic
	@bash scripts/run-traffic.sh $(BUILD)

# The grader's report is opened in headless Chromium here too.
check: build
	@bash scripts/install-deps.sh scripts/browser-packages.list
	@cd $(BUILD) && $(CTEST) --timeout 600

check-sanitize: deps
	@echo "Configuring $(ASAN_BUILD)/ (AddressSanitizer and UndefinedBehaviorSanitizer)"
	@$(CONFIGURE) $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKANVO_SANITIZE=ON -DKANVO_BUILD_BENCH=OFF
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(CTEST) --timeout 900

# Every fuzz target for a few seconds on its seed corpus, one test each.
check-fuzz: deps
	@echo "Configuring $(FUZZ_BUILD)/ (libFuzzer targets, AddressSanitizer and UndefinedBehaviorSanitizer)"
	@FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_BUILD_ONLY=1 bash scripts/run-fuzz.sh
	@cd $(FUZZ_BUILD) && $(CTEST) --timeout 300

# The browser tests (tests/host/web/browser) in headless Chromium, against
# the native programs run headless: an emscripten build of its own with the
# tests on, which builds the pages they open beside traffic and bounce.
check-web: build web-deps
	@echo "Configuring $(WEB_TESTS_BUILD)/ (emscripten, the pages of the browser tests)"
	@emcmake $(CONFIGURE) $(WEB_TESTS_BUILD) $(WEB_OPTIONS) -DKANVO_NATIVE_BUILD=$(CURDIR)/$(BUILD) >/dev/null
	@cmake --build $(WEB_TESTS_BUILD) -j $(JOBS)
	@cd $(WEB_TESTS_BUILD) && $(CTEST) --timeout 300

# The suites of tests/host, tests/kanvo and tests/app compiled to WebAssembly
# and run by node (tests/wasm): the emscripten build without the web
# back-end, with the tests on; death tests are reported as skipped.
check-wasm: deps web-deps
	@bash scripts/build-capture-libs-web.sh $(WASM_TESTS_BUILD)/capture
	@echo "Configuring $(WASM_TESTS_BUILD)/ (emscripten, the test suites)"
	@emcmake $(CONFIGURE) $(WASM_TESTS_BUILD) $(WEB_OPTIONS) -DKANVO_WEB=OFF \
	  -DKANVO_WASM_CAPTURE=$(CURDIR)/$(WASM_TESTS_BUILD)/capture >/dev/null
	@cmake --build $(WASM_TESTS_BUILD) -j $(JOBS)
	@cd $(WASM_TESTS_BUILD) && $(CTEST) --timeout 300

# A stage's old results are removed first, so a stage that fails to build
# counts as failed rather than repeating its last run.
test:
	@status=0; folders=""; \
	for stage in $(TEST_STAGES); do \
	  folder=$${stage#*:}; folders="$$folders $$folder"; \
	  rm -f "$$folder/$(TEST_RESULTS)"; \
	  $(MAKE) "$${stage%%:*}" || status=1; \
	done; \
	bash scripts/test-summary.sh $(TEST_RESULTS) $$folders && [ $$status -eq 0 ]

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

fuzz: deps
	@FUZZ_BUILD=$(FUZZ_BUILD) bash scripts/run-fuzz.sh

# The library, its header and packages, the reference page, the examples and
# the demo, built in a folder of their own without the tests and benchmarks.
# Whether the prefix (or DESTDIR) can be written is checked before anything
# else, so a user without root hears of a home prefix at once. The loader's
# cache learns of the new shared library when installing as root.
install:
	@bash scripts/check-install-prefix.sh "$(INSTALL_PREFIX)" "$(INSTALL_DESTDIR)"
	@$(MAKE) deps
	@echo "Configuring $(INSTALL_BUILD)/ (what is installed, into $(INSTALL_DESTDIR)$(INSTALL_PREFIX))"
	@$(CONFIGURE) $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKANVO_BUILD_TESTS=OFF -DKANVO_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$(INSTALL_PREFIX)"
	@cmake --build $(INSTALL_BUILD) -j $(JOBS)
	@DESTDIR="$(INSTALL_DESTDIR)" cmake --install $(INSTALL_BUILD)
	@if [ -z "$(INSTALL_DESTDIR)" ] && [ "$$(id -u)" -eq 0 ]; then ldconfig; fi
	@case "$(if $(INSTALL_DESTDIR),staged,$(INSTALL_PREFIX))" in staged|/usr|/usr/local) ;; *) \
	  echo "Installed in $(INSTALL_PREFIX); a program built with pkg-config, and man, need:"; \
	  echo "  export PKG_CONFIG_PATH=$(INSTALL_PREFIX)/lib/pkgconfig LD_LIBRARY_PATH=$(INSTALL_PREFIX)/lib MANPATH=$(INSTALL_PREFIX)/share/man:"; \
	esac

# The emscripten builds: web, check-web and check-wasm share FreeType for
# WebAssembly, and emcc's link step needs Debian's node modules (acorn).
WEB_OPTIONS = -DCMAKE_BUILD_TYPE=Release -DKANVO_BUILD_BENCH=OFF -DKANVO_WEB_FREETYPE=$(CURDIR)/$(WEB_BUILD)/freetype
# One space, for PROGRAM's words as a CMake list (a comment on its line would
# add the blanks before it to the value).
space := $() $()
web check-web check-wasm: export NODE_PATH = /usr/share/nodejs

web-deps:
	@bash scripts/install-web-deps.sh
	@bash scripts/build-freetype-web.sh $(WEB_BUILD)/freetype

# PROGRAM's relative paths are the caller's: make -C changes the directory
# but leaves PWD as the shell set it. PROGRAM is read as written ($(value):
# a "$" in a name is a character, never a make reference), and the list
# reaches the recipes through the environment, never through the shell's
# parsing.
CALLER_DIR := $(or $(PWD),$(CURDIR))
WEB_PROGRAMS = $(foreach program,$(value PROGRAM),$(abspath $(if $(filter /%,$(program)),,$(CALLER_DIR)/)$(program)))
web web-programs: export WEB_PROGRAM_LIST = $(subst $(space),;,$(strip $(WEB_PROGRAMS)))

web-programs:
	@printf '%s\n' "$$WEB_PROGRAM_LIST" | tr ';' '\n' | sed '/^$$/d'

# Checked before anything is installed or built.
ifneq ($(filter web,$(MAKECMDGOALS)),)
$(foreach program,$(WEB_PROGRAMS),$(if $(wildcard $(program)),,\
  $(error PROGRAM names $(program), which does not exist (a relative path is taken from $(CALLER_DIR)))))
endif

web: web-deps
	@echo "Configuring $(WEB_BUILD)/ (emscripten)"
	@emcmake $(CONFIGURE) $(WEB_BUILD) $(WEB_OPTIONS) -DKANVO_BUILD_TESTS=OFF \
	  -DKANVO_WEB_PROGRAM="$$WEB_PROGRAM_LIST" >/dev/null
	@bash scripts/web-build.sh $(WEB_BUILD) $(JOBS)

serve:
	@bash scripts/web-serve.sh $(WEB_BUILD) $(PORT)

# The Windows builds: windows and check-windows share the libraries built
# for Windows, kept in $(WINDOWS_BUILD)/deps.
WINDOWS_OPTIONS = -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                  -DKANVO_DESKTOP=OFF -DKANVO_BUILD_BENCH=OFF -DKANVO_WINDOWS_DEPS=$(CURDIR)/$(WINDOWS_BUILD)/deps

# The package's name carries the project's version (CMakeLists.txt).
KANVO_VERSION := $(shell sed -n 's/^project.kanvo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
WINDOWS_ZIP = $(WINDOWS_BUILD)/kanvo-$(KANVO_VERSION)-win64.zip

windows-deps:
	@bash scripts/install-deps.sh scripts/windows-packages.list
	@bash scripts/build-windows-libs.sh $(WINDOWS_BUILD)/deps

windows: windows-deps
	@echo "Configuring $(WINDOWS_BUILD)/ (MinGW-w64, 64-bit Windows)"
	@$(CONFIGURE) $(WINDOWS_BUILD) $(WINDOWS_OPTIONS) -DKANVO_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@echo "program: $(WINDOWS_BUILD)/traffic.exe (with the faces it uses in $(WINDOWS_BUILD)/fonts/)"
	@echo "package: $(WINDOWS_ZIP) ($$(stat -c %s $(WINDOWS_ZIP)) bytes; its README.md says how to build a program on Windows)"

# The suites of tests/host, tests/kanvo and tests/app cross-built and run
# under Wine (tests/wine), and traffic.exe's captures against the native
# traffic's: one fresh Wine prefix for the run, its wineserver kept running
# through it and stopped after.
check-windows: build windows-deps
	@echo "Configuring $(WINDOWS_TESTS_BUILD)/ (MinGW-w64, the test suites under Wine)"
	@$(CONFIGURE) $(WINDOWS_TESTS_BUILD) $(WINDOWS_OPTIONS) -DKANVO_NATIVE_BUILD=$(CURDIR)/$(BUILD) >/dev/null
	@cmake --build $(WINDOWS_TESTS_BUILD) -j $(JOBS)
	@echo "Making a Wine prefix in $(WINDOWS_TESTS_BUILD)/wine-prefix"
	@bash tests/wine/new_prefix.sh $(WINDOWS_TESTS_BUILD)/wine-prefix
	@cd $(WINDOWS_TESTS_BUILD) && status=0 && { $(CTEST) --timeout 300 || status=1; } && \
	  bash $(CURDIR)/tests/wine/stop_wineserver.sh wine-prefix && exit $$status

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) build-fuzz $(WEB_TESTS_BUILD) $(WASM_TESTS_BUILD) $(INSTALL_BUILD) \
	  $(WINDOWS_BUILD) $(WINDOWS_TESTS_BUILD)
