# The two entry points of the README: `make run` and `make test`. Both install what is
# missing, configure and build first, so they work on a fresh Debian machine.
BUILD ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
RUN_BUILD ?= build-run
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test test-unit test-asan test-release check-format bench bench-peer fuzz deps build clean

deps:
	@scripts/install-deps

# The test builds treat warnings as errors; `make run` does not, so a newer compiler's new
# warning never stops someone who only wants to play. The two use separate folders because
# the flag is on every compile line: sharing one folder would rebuild everything, assets
# included, at each switch. A folder is configured once by its build.ninja rule, so one
# configured earlier without the flag (or with the other value) is set again first.
define werror
@grep -qx 'ZV_WERROR:BOOL=$(2)' $(1)/CMakeCache.txt || cmake -S . -B $(1) -DZV_WERROR=$(2)
endef

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_WERROR=ON

build: deps $(BUILD)/build.ninja
	$(call werror,$(BUILD),ON)
	cmake --build $(BUILD) -j $(JOBS)

$(RUN_BUILD)/build.ninja: | deps
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_WERROR=OFF \
	  -DZV_BUILD_BENCH=OFF

run: deps $(RUN_BUILD)/build.ninja
	$(call werror,$(RUN_BUILD),OFF)
	cmake --build $(RUN_BUILD) -j $(JOBS) --target zorvani
	$(RUN_BUILD)/zorvani $(ARGS)

test-unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The format check comes last, so drifted layout never hides a failing test.
test: test-unit test-asan test-release check-format

# The sanitizer build reuses the assets of the plain build instead of generating them again.
$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BUILD_BENCH=OFF \
	  -DZV_BUILD_ASSETS=OFF -DZV_ASSET_DIR=$(CURDIR)/$(BUILD)/assets -DZV_WERROR=ON

# SDL loads Mesa's GL driver with each display and unloads it after; what the driver still
# held is then reported as leaks from an unknown module, which no suppression can name.
# Preloaded, the driver stays for the whole process and that memory stays reachable (ASan
# must be told not to insist on coming first). tests/lsan.supp lists the few other leaks.
MULTIARCH := $(shell gcc -print-multiarch 2>/dev/null)
ASAN_PRELOAD := $(wildcard /usr/lib/$(MULTIARCH)/dri/swrast_dri.so /usr/lib/$(MULTIARCH)/libEGL_mesa.so.0)
SANITIZER_ENV := LD_PRELOAD="$(ASAN_PRELOAD)" \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0 \
  UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

test-asan: build $(ASAN_BUILD)/build.ninja
	$(call werror,$(ASAN_BUILD),ON)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# -O3 inlines far more, and g++ warns on what it then sees (false -Wrestrict among them), so
# the release build is kept warning-free too. Its tests take seconds; the assets come from
# the plain build.
$(RELEASE_BUILD)/build.ninja: | deps
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_WERROR=ON \
	  -DZV_BUILD_ASSETS=OFF -DZV_ASSET_DIR=$(CURDIR)/$(BUILD)/assets -DZV_BUILD_BENCH=OFF

test-release: build $(RELEASE_BUILD)/build.ninja
	$(call werror,$(RELEASE_BUILD),ON)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	ctest --test-dir $(RELEASE_BUILD) --output-on-failure -j $(JOBS)

check-format: deps
	scripts/check-format

# libFuzzer targets (docs/quality.md): built with clang in their own folder, each run for
# FUZZ_SECONDS from the committed seeds plus what earlier runs found. A finding is written to
# $(FUZZ_BUILD)/artifacts/<target>/ and fails the run once every target has had its turn.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))

$(FUZZ_BUILD)/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZV_FUZZ=ON -DZV_BUILD_ASSETS=OFF -DZV_BUILD_BENCH=OFF

fuzz: $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@status=0; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts/$$t; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=3072 -timeout=25 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t/ \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t 2>$(FUZZ_BUILD)/artifacts/$$t/log.txt \
	    && grep -E '^(Done|stat::(number_of_executed_units|new_units_added))' $(FUZZ_BUILD)/artifacts/$$t/log.txt \
	    || { status=1; tail -n 30 $(FUZZ_BUILD)/artifacts/$$t/log.txt; }; \
	done; exit $$status

bench: build
	scripts/run-bench $(BUILD)

# Start-up next to a peer program under Xvfb (docs/quality.md); installs Xvfb and Tux Paint.
bench-peer: build
	scripts/bench-vs-peer $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(RUN_BUILD)
