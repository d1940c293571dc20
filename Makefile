# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test test-threads fuzz soak build build-asan bench assets contact-sheet bootstrap clean

bootstrap:
	@tools/bootstrap

build: bootstrap
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-asan: bootstrap
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# Opens the game window; without a display it plays a short demo headless
# and writes screenshots.
play: build
	@tools/play

# Every test, in the normal build and under the sanitizers.
test: build build-asan
	ctest --preset default
	ctest --preset asan

# The tests whose code crosses threads (HTTP worker, advert callbacks from
# the host's thread, analytics upload, the sound device's worker and audio
# thread) under ThreadSanitizer.
test-threads: bootstrap
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

# Every fuzz target over its corpus, then for FUZZ_SECONDS each.
FUZZ_SECONDS ?= 60
fuzz: bootstrap
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tools/fuzz --seconds $(FUZZ_SECONDS)

# The long soak under the sanitizers, leaks included: the automatic player's
# classic levels and timed games (tools/soak). SOAK_ARGS=--help lists options.
SOAK_ARGS ?= --levels 1000 --timed 100 --seed 1
soak: bootstrap
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target orchardpop-soak
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ORCHARDPOP_RESOURCES_DIR=$(CURDIR)/resources SDL_AUDIODRIVER=dummy \
	build/asan/tools/soak/orchardpop-soak $(SOAK_ARGS)

# Benchmarks need no sound card: SDL plays into its dummy audio driver.
bench: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} $$b; done

assets:
	@tools/bootstrap-assets
	/usr/bin/python3 art/generate.py
	/usr/bin/python3 art/check.py

# Regenerates the assets and the overview picture docs/contact-sheet.png.
contact-sheet:
	@tools/bootstrap-assets
	/usr/bin/python3 art/generate.py --contact-sheet docs/contact-sheet.png

clean:
	rm -rf build
