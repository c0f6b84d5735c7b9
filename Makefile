# Set-up on a fresh Debian 12 machine (as root or with sudo):
#   make run    installs what is missing, builds, and runs the main job
#   make test   installs what is missing, builds, and runs the whole test suite
#   make ci     the checks CI adds: format, clang with sanitizers, fuzz smoke runs
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps build run test ci bench screenshots deb clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUILLORA_SLOW_TESTS=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	BUILD=$(BUILD) ./scripts/run-main-job.sh

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

ci: deps
	JOBS=$(JOBS) ./scripts/ci.sh

bench: build
	$(BUILD)/bench/quillora_bench

screenshots: build
	cmake --build $(BUILD) --target screenshots

deb: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/quillora_*.deb

clean:
	rm -rf $(BUILD)
