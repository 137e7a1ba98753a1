# The two set-up commands of README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
# Warnings are errors in the test command (CI); `make build`/`make run` leave them warnings.
WERROR ?= OFF
# A new build folder is made with Ninja when it is installed (the setup installs it); a folder
# made earlier keeps the generator it was made with.
# (Asked when the recipe runs: the setup may just have installed it.)
GERADOR = $$( [ ! -f $(BUILD)/CMakeCache.txt ] && command -v ninja > /dev/null && echo -G Ninja )
# The tests mostly wait on clocks (the simulator's, the dialogs' timers): four times as many
# as there are cores run side by side.
JOBS_TESTES ?= $(shell echo $$(( $(JOBS) * 4 )))

.PHONY: setup build run test deb clean

setup:
	bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) $(GERADOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALIS_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/orvalis $(ARGS)

test:
	$(MAKE) build WERROR=ON
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS_TESTES)

# The Debian package orvalis_<version>_<arch>.deb, in the build folder.
deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
