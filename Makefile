# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test test-threads fuzz build build-asan bench assets contact-sheet bootstrap clean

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
# the host's thread, analytics upload) under ThreadSanitizer.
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
