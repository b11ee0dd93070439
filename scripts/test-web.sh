#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium (tests/web):
# puppeteer-core from the lock file, pointed at Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
cd tests/web && node --test --test-concurrency=1 browser.test.mjs
