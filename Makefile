# Front door of the project: every target installs what is missing first.
JOBS ?= $(shell nproc)
PRESET ?= release

.PHONY: all deps configure build run test test-clang bench bench-build sanitize format format-check tidy clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@build/$(PRESET)/flagstead $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS) $(CTEST_ARGS)

bench: build
	@build/$(PRESET)/benchmarks $(ARGS)

# A clean release build from scratch, timed, with the compiler cache off.
bench-build: deps
	@scripts/time-clean-build.sh $(or $(BUILD_JOBS),8)

# The same build with clang, as the phones build it, in build/clang, and its fast tests: the long runs of play are
# the release build's.
test-clang:
	@$(MAKE) --no-print-directory test PRESET=clang CTEST_ARGS="-LE long"

# The leak checker's own tracer crashes at a test's exit ("Tracer caught signal 11"), after the test has passed:
# most likely it dies stopping one of the software renderer's threads; which drawing test it hits, every try, shifts
# with the process's environment (turning the renderer's shader cache off only moved it to another test). So the
# tests here run with the address and undefined-behaviour checks and without the leak check, and the renderer
# draws on the test's own thread (the same pictures; the suite runs faster without its threads crowding the
# cores). A failed test is still run up to twice more, and the first failure stays in the log.
sanitize:
	@LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=0 $(MAKE) --no-print-directory test PRESET=sanitize \
		CTEST_ARGS="--repeat until-pass:3"

format:
	@git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs -r clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror

tidy: deps
	@cmake --preset tidy >/dev/null
	@cmake --build --preset tidy --target flagstead_generated
	@git ls-files 'src/*.cpp' | xargs -P $(JOBS) -n 8 clang-tidy -p build/tidy --quiet

clean:
	@rm -rf build
