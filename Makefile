# What people type. Each target installs what it needs; CMake does the building.

JOBS ?= $(shell nproc)
TREES := core setup
MAKEFLAGS += --no-print-directory

.PHONY: programs dist configure everything test play bench fuzz lint format clean
.NOTPARALLEL:

# Both programs, staged in build/dist/.
programs: configure
	@for tree in $(TREES); do ninja -C build/$$tree -j $(JOBS) dist || exit; done

configure:
	@scripts/packages build
	@for tree in $(TREES); do \
	    test -e build/$$tree/build.ninja || cmake --preset $$tree --log-level=WARNING || exit; \
	done

everything: configure
	@for tree in $(TREES); do ninja -C build/$$tree -j $(JOBS) || exit; done

# Every test of both trees in one run. `make test ONLY=regex` picks some.
test: everything
	@scripts/packages run test kernel
	@scripts/deps qemu kernel >/dev/null
	@printf 'subdirs(%s)\n' $(TREES) >build/CTestTestfile.cmake
	ctest --test-dir build --parallel $(JOBS) --output-on-failure --no-tests=error $(if $(ONLY),-R '$(ONLY)')

# The stand-in game, or with GAME=<folder or GOG installer> the player's own copy.
play: programs
	@ninja -C build/setup -j $(JOBS) standin
	@scripts/packages run
	@scripts/play "$(GAME)"

bench: everything
	@scripts/packages run test
	@printf '%-56s %10s %10s %7s %9s\n' benchmark ours yardstick ratio target
	@for program in build/core/benchmarks/*; do scripts/run32 $$program || exit; done
	@for program in build/setup/benchmarks/*; do $$program || exit; done

# Every reader of outside bytes under libFuzzer, for FUZZ_SECONDS each. `make fuzz ONLY=regex` picks some.
FUZZ_SECONDS ?= 120
fuzz:
	@scripts/packages build fuzz
	@for tree in $(TREES:%=fuzz-%); do \
	    test -e build/$$tree/build.ninja || cmake --preset $$tree --log-level=WARNING || exit; \
	done
	@scripts/fuzz --jobs $(JOBS) --seconds $(FUZZ_SECONDS) '$(ONLY)'

# The archive for players.
dist: programs
	@scripts/dist build/vantral-linux-x86.tar.xz

lint: configure
	@scripts/packages lint
	scripts/lint

format:
	@scripts/packages lint
	scripts/lint --fix

clean:
	rm -rf build
