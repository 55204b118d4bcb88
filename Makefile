# Front door of the project: every target installs what is missing first.
JOBS ?= $(shell nproc)
PRESET ?= release

.PHONY: all deps configure build run test bench bench-build sanitize format format-check tidy clean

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
	@ctest --preset $(PRESET) -j $(JOBS)

bench: build
	@build/$(PRESET)/benchmarks $(ARGS)

# A clean release build from scratch, timed, with the compiler cache off.
bench-build: deps
	@scripts/time-clean-build.sh $(or $(BUILD_JOBS),8)

sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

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
