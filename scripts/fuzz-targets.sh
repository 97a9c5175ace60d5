# The fuzz targets and their limits, for scripts/fuzz.sh and scripts/fuzz-campaign.sh alike
# (sourced, not run).
# target  max_len  malloc_limit_mb
# The malloc limit is a few times the largest input: a reader that allocates what a header
# claims instead of what the input holds fails here. The descriptions reader keeps one string
# object (32 bytes) per one-byte empty description, hence its larger factor; so do the readers
# of the other chronographs' CSV files, one string object per one-byte empty field. SQLite under
# the shot log keeps a page cache of its own beside the input.
fuzz_table=(
    "wave_file_fuzz 262144 1"
    "wave_scan_fuzz 262144 1"
    "results_store_fuzz 65536 1"
    "descriptions_fuzz 65536 4"
    "shot_log_fuzz 65536 8"
    "xero_fuzz 65536 4"
    "labradar_fuzz 65536 4"
    "magnetospeed_fuzz 65536 4"
    "prochrono_fuzz 65536 4"
)
# The sanitizer runtime alone takes a few hundred MB of resident memory; past this limit the
# growth comes from the code under test (leaks kept between runs, runaway buffers).
rss_limit_mb=768
timeout_s=10
