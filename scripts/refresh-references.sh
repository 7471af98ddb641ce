#!/usr/bin/env bash
# Draws every level of the scene table again (its opening frame and the photo of its finished
# look) and writes the pictures to tests/data/reference/, replacing the old ones. Run it after an
# intended change of a level's look, or when levels are added; then look at the pictures before
# committing them. Usage: scripts/refresh-references.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-${BUILD_DIR:-build}}"
cmake --build "$dir" --target makeover_tests -j4
# Pictures of levels no longer in the table go; the run writes those of every level it has.
rm -f tests/data/reference/*.png
MAKEOVER_REFRESH_REFERENCES=1 "$dir/tests/makeover_tests" \
  --gtest_filter='Levels/LevelReferenceTest.*' --gtest_brief=1
git status --short tests/data/reference
