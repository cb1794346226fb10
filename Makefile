# Two commands do everything on a fresh Debian 12 machine:
#   make run    installs what is missing, builds and starts Orvanta
#   make test   installs what is missing, builds and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test bench clean

all: build

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	cd $(BUILD) && ./orvanta

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: build
	cd $(BUILD) && ./bench/bench_diagrams

clean:
	rm -rf $(BUILD)
