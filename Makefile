# The two set-up commands of README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
# Warnings are errors in the test command (CI); `make build`/`make run` leave them warnings.
WERROR ?= OFF

.PHONY: setup build run test deb clean

setup:
	bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALIS_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/orvalis $(ARGS)

test:
	$(MAKE) build WERROR=ON
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package orvalis_<version>_<arch>.deb, in the build folder.
deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
