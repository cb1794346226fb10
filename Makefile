# Two commands do everything on a fresh Debian 12 machine:
#   make run    installs what is missing, builds and starts Orvanta
#   make test   installs what is missing, builds and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run check test sanitize fuzz soak bench clean web web-serve web-test web-bench package

all: build

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	cd $(BUILD) && ./orvanta

# The quick check while working: the unit tests and the smoke test of the
# real window (a few minutes).
check: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The full test, what CI runs: the quick check, then a soak of the real
# window, each fuzz target for a short while (its findings and speed; `make
# fuzz` gives each a minute), and everything again under the sanitizers (in
# $(BUILD)-fuzz and $(BUILD)-asan).
FUZZ_TEST_SECONDS ?= 20
test: check
	bash tests/soak_xvfb.sh $(BUILD)/orvanta $(BUILD)/bench/minimal-window
	bash scripts/fuzz.sh $(BUILD) $(FUZZ_TEST_SECONDS)
	bash scripts/sanitize.sh $(BUILD)
	bash scripts/web_test.sh $(BUILD)

sanitize: setup
	bash scripts/sanitize.sh $(BUILD)

fuzz: setup
	bash scripts/fuzz.sh $(BUILD)

soak: build
	bash tests/soak_xvfb.sh $(BUILD)/orvanta $(BUILD)/bench/minimal-window

# The benchmarks, every figure beside its floor measured in the same run. The
# goals of the drawing benchmarks are in whole frames (a frame copied and
# turned into 32-bit pixels): a redraw or an animation step shows only what it
# changed, so anything near a whole frame means that was lost; a resize has to
# show all of it.
BENCH_PROGRAMS = diagrams render export startup langfile
bench: build
	cd $(BUILD) && for b in $(BENCH_PROGRAMS); do \
	  ./bench/bench_$$b --benchmark_out=bench-$$b.json --benchmark_out_format=json || exit 1; done
	python3 bench/ratios.py $(BUILD)/bench-diagrams.json RedrawTopic=0.5 AnimationStep=0.5 Resize=2 ExplorerDrag=2
	for b in $(filter-out diagrams,$(BENCH_PROGRAMS)); do python3 bench/ratios.py $(BUILD)/bench-$$b.json || exit 1; done
	bash bench/startup_xvfb.sh $(BUILD)/orvanta 5 $(BUILD)/bench/minimal-window
	bash bench/window_xvfb.sh $(BUILD)/orvanta $(BUILD)/bench/minimal-window 1366x768
	bash bench/window_xvfb.sh $(BUILD)/orvanta $(BUILD)/bench/minimal-window 1920x1080
	bash scripts/fuzz.sh $(BUILD) 20

# The web edition in $(BUILD)-web/ (open index.html from a web server).
web: build
	bash scripts/setup.sh web
	bash scripts/web_build.sh $(BUILD)

# Serves the web edition on localhost and prints its address.
WEB_PORT ?= 8080
web-serve: web
	@echo "Orvanta on the web: http://localhost:$(WEB_PORT)/index.html (Ctrl+C stops)"
	cd $(BUILD)-web && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The web edition in headless Chromium against the desktop program's pictures.
web-test: build
	bash scripts/web_test.sh $(BUILD)

# The web edition's redraw, load and size, each beside its floor.
web-bench: build
	bash scripts/web_test.sh $(BUILD) -- --bench

# The Debian package for installing on other machines:
# $(BUILD)/orvanta_<version>_<arch>.deb (install it with apt install ./FILE).
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz $(BUILD)-web $(BUILD)-webtest
