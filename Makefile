# Set-up on a fresh Debian 12 machine (as root or with sudo):
#   make run    installs what is missing, builds the two programs, and runs the main job
#   make test   installs what is missing, builds everything (tests, benchmarks), runs the whole suite
#   make ci     the checks CI adds: format, clang with sanitizers, fuzz smoke runs, the tests of
#               file permissions as an unprivileged user
#   make deb    the Debian package, built with Debian's hardening flags (dpkg-buildflags)
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps configure programs build run test ci bench screenshots deb clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUILLORA_SLOW_TESTS=ON $(CMAKE_ARGS)

# The two programs and what they need, nothing else.
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target quillora_programs

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: programs
	BUILD=$(BUILD) ./scripts/run-main-job.sh

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

ci: deps
	JOBS=$(JOBS) BUILD=$(BUILD) ./scripts/ci.sh

bench: build
	$(BUILD)/bench/quillora_bench

screenshots: build
	cmake --build $(BUILD) --target screenshots

deb: deps
	JOBS=$(JOBS) ./scripts/build-deb.sh $(BUILD)

clean:
	rm -rf $(BUILD)
