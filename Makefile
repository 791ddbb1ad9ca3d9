# The two commands a user needs: `make run` and `make test`. Each first
# installs the Debian packages it lacks (tools/install-deps.sh), or says the
# one line that installs them.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
DEPS := tools/install-deps.sh
# ON: every compiler warning is an error (CI builds so).
WERROR ?= OFF

# The second test run: every test is also a memory and undefined-behaviour
# check, ending at the first report.
SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS
export ASAN_OPTIONS ?= abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1

FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
FUZZ_TARGETS := fuzz_file_items fuzz_rule_files fuzz_typed_items fuzz_dialogue fuzz_command_line fuzz_era_files fuzz_query

.PHONY: run test build configure clean test-plain test-asan build-asan fuzz build-fuzz test-tsan build-tsan loadtest

# The server's threads under ThreadSanitizer (-DMIZOR_TSAN=ON): the first
# report ends the server, and the test that drove it fails.
export TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIZOR_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Starts the program in data/, the bundled sample data.
run:
	$(DEPS) run
	$(MAKE) build
	cd data && ../$(BUILD)/mizor

# Builds and runs every test: first the plain build, then the sanitizer
# builds (memory and undefined behaviour; the server's threads).
test:
	$(DEPS) test
	$(MAKE) test-plain
	$(MAKE) test-asan
	$(MAKE) test-tsan

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIZOR_STATIC_RUNTIME=OFF -DMIZOR_WERROR=$(WERROR) \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)"
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: build-asan
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The server and the load client built with -fsanitize=thread, and the tests
# that send it many requests at once.
build-tsan:
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIZOR_STATIC_RUNTIME=OFF -DMIZOR_TSAN=ON
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target mizor mizor-serve mizor_web_load

test-tsan: build-tsan
	ctest --test-dir $(TSAN_BUILD) --output-on-failure -R '^web\.(concurrent|api|cancel)$$'

# The load test: 32 clients asking random journeys for 10 s, three times, against
# the plain build; prints the rate, the latencies and the server's memory.
loadtest: build
	ctest --test-dir $(BUILD) -C load -R '^web\.load$$' --output-on-failure -V

# libFuzzer targets (clang), each run for FUZZ_SECONDS on a copy of its seed
# corpus; a crash, hang or sanitizer report stops `make fuzz` and leaves the
# input that caused it in $(FUZZ_BUILD)/findings/.
build-fuzz:
	$(DEPS) fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMIZOR_FUZZ=ON -DBUILD_TESTING=OFF -DMIZOR_STATIC_RUNTIME=OFF \
	  -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(FUZZ_FLAGS)"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)

fuzz: build-fuzz
	@set -e; $(foreach t,$(FUZZ_TARGETS),$(call run-fuzzer,$(t));) \
	echo "fuzz: $(words $(FUZZ_TARGETS)) passed, 0 failed"

# Inputs long enough for whole data directories and dialogues.
FUZZ_OPTIONS_fuzz_dialogue := -len_control=0 -max_len=4096
FUZZ_OPTIONS_fuzz_rule_files := -max_len=8192
FUZZ_OPTIONS_fuzz_command_line := -max_len=2048

# One target's run: its full output goes to $(FUZZ_BUILD)/<target>.log, the
# closing counts to the screen.
define run-fuzzer
mkdir -p $(FUZZ_BUILD)/corpus/$(1) $(FUZZ_BUILD)/findings/$(1); \
echo "== $(1) for $(FUZZ_SECONDS) s"; \
status=0; $(FUZZ_BUILD)/fuzz/$(1) $(FUZZ_OPTIONS_$(1)) -max_total_time=$(FUZZ_SECONDS) -timeout=20 \
  -rss_limit_mb=2048 -artifact_prefix=$(FUZZ_BUILD)/findings/$(1)/ -print_final_stats=1 \
  $(FUZZ_BUILD)/corpus/$(1) fuzz/corpus/$(1) > $(FUZZ_BUILD)/$(1).log 2>&1 || status=$$?; \
grep -E "^(Done|stat::number_of_executed_units|SUMMARY)" $(FUZZ_BUILD)/$(1).log || true; \
if [ $$status -ne 0 ]; then tail -40 $(FUZZ_BUILD)/$(1).log; exit 1; fi
endef

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(TSAN_BUILD)

# Builds (Release, in build-bench) and runs the benchmark: the times of every
# case, then their instruction counts and the whole program's start-up next to
# their targets (bench/count_instructions.sh; skipped without valgrind).
.PHONY: bench
bench:
	$(DEPS) bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMIZOR_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build build-bench -j $(JOBS) --target mizor_bench mizor
	./build-bench/bench/mizor_bench
	bench/count_instructions.sh build-bench/bench/mizor_bench build-bench/mizor tests/e2e/quit_at_once/input.txt
