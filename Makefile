# Fresh machine: `make run` builds and starts the app, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench tsan screenshots fuzz server clean wasm web run-web

all: build

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)

test: build web
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build web
	@$(BUILD)/bench/korvane-bench --benchmark_counters_tabular=true
	@bash bench/callgrind.sh $(BUILD)/bench/korvane-bench
	@bash bench/callgrind.sh $(BUILD)/bench/korvane-bench FullChainCustomBook
	@QT_QPA_PLATFORM=offscreen $(BUILD)/bench/korvane-bill-bench
	@bash bench/bill-callgrind.sh $(BUILD)/bench/korvane-bill-bench
	@bash bench/bill-libreoffice.sh $(BUILD)/cli/korvane-estimate
	@$(BUILD)/bench/korvane-server-bench
	@bash bench/cli.sh $(BUILD)
	@bash bench/wasm.sh $(BUILD)
	@node web/tests/bench.mjs $(BUILD)
	@bash bench/table.sh $(BUILD)

# The engine and the command line's text commands as WebAssembly, in build-wasm/.
wasm: deps
	@bash scripts/wasm.sh build-wasm $(JOBS)

# The web app on the engine's browser module, into $(BUILD)/web; run-web serves it on 127.0.0.1.
web: wasm
	@bash scripts/web.sh $(BUILD)

run-web: build web
	@bash scripts/run-web.sh $(BUILD)

# The engine, CLI and server tests under the thread sanitizer, in build-tsan/.
tsan:
	@bash scripts/tsan.sh

screenshots: build web
	@QT_QPA_PLATFORM=offscreen $(BUILD)/app/korvane-screenshots $(BUILD)/screenshots
	@bash scripts/bill-pdf-page.sh $(BUILD) $(BUILD)/screenshots
	@node web/tests/screenshots.mjs $(BUILD) $(BUILD)/screenshots/web
	@echo "Screenshots in $(BUILD)/screenshots"

fuzz: build
	@bash scripts/fuzz.sh long $(BUILD)

server: build
	@$(BUILD)/server/korvane-enquiry-server $(ARGS)

clean:
	rm -rf $(BUILD) build-wasm
