#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into corpus/<target>/: small valid files and the
# edge cases of each format. The output is checked in; run again after changing this script.
set -euo pipefail
cd "$(dirname "$0")"

# Little-endian fields and raw bytes, written to stdout.
u8() { printf "\\x$(printf %02x $(($1 & 255)))"; }
u16() { u8 "$1"; u8 $(($1 >> 8)); }
u32() { u16 $(($1 & 65535)); u16 $((($1 >> 16) & 65535)); }
tag() { printf '%s' "$1"; }
zeros() { head -c "$1" /dev/zero; }
# The first N bytes of stdin; the rest is read and dropped, so the writer never sees a closed pipe.
first() { head -c "$1"; cat >/dev/null; }
repeat() { local i; for ((i = 0; i < $2; i++)); do printf '%s' "$1"; done; }

# The 36-byte head: fmtSize format channels rate byteRate align bits [riffSize]
head36() {
    tag RIFF; u32 "${8:-0}"; tag WAVE; tag 'fmt '; u32 "$1"; u16 "$2"; u16 "$3"; u32 "$4"
    u32 "$5"; u16 "$6"; u16 "$7"
}
chunk() { tag "$1"; u32 "$2"; }

# Silence with one loud frame per channel: frames bytesPerSample silentByte loudByte at1 at2
impulses() {
    local frames=$1 bps=$2 quiet=$3 loud=$4 at1=$5 at2=$6 f c
    for ((f = 0; f < frames; f++)); do
        for c in 0 1; do
            local v=$quiet
            { [ $c = 0 ] && [ $f = "$at1" ]; } || { [ $c = 1 ] && [ $f = "$at2" ]; } && v=$loud
            if [ "$bps" = 1 ]; then u8 "$v"; else u16 "$v"; fi
        done
    done
}

seed() { # target name, then the bytes on stdin
    mkdir -p "corpus/$1"
    cat >"corpus/$1/$2"
}

rm -rf corpus
w=wave_file_fuzz

# Accepted files.
{ head36 16 1 2 8000 32000 4 16; chunk data 1600; impulses 400 2 0 12000 100 132; } |
    seed $w canonical-16bit
{ head36 16 1 2 8000 16000 2 8; chunk data 800; impulses 400 1 127 250 40 72; } |
    seed $w canonical-8bit
{ head36 18 1 2 8000 16000 2 8; u16 0; chunk data 400; impulses 200 1 127 0 10 30; } |
    seed $w fmt-size-18
{ head36 16 1 2 8000 16000 2 8; chunk LIST 12; tag INFO; chunk ICMT 0; chunk fact 4; u32 200
  chunk data 400; impulses 200 1 127 255 50 20; } | seed $w list-and-fact-before-data
{ head36 16 1 2 8000 16000 2 8; chunk JUNK 3; printf 'abc'; chunk data 400; zeros 400; } |
    seed $w odd-chunk-before-data
{ head36 16 1 2 8000 16000 2 8; chunk data 1000; impulses 100 1 127 200 10 20; } |
    seed $w data-cut-short
{ head36 16 1 2 8000 16000 2 8; chunk data 0; } | seed $w data-empty
{ head36 16 1 2 8000 48000 6 24; chunk data 600; impulses 150 3 0 9000 30 40 | first 600; } |
    seed $w depth-24bit
{ head36 16 1 2 8000 0 4 16; chunk data 400; impulses 100 2 0 9000 30 40; } |
    seed $w byte-rate-0
{ head36 16 1 2 0 32000 4 16; chunk data 400; impulses 100 2 0 9000 30 40; } | seed $w rate-0
{ head36 16 1 2 8000 16000 2 3; chunk data 64; zeros 64; } | seed $w depth-below-4
{ head36 16 1 2 8000 32000 4 16; chunk data 403; impulses 100 2 0 9000 30 40; printf 'xyz'; } |
    seed $w partial-last-frame
{ head36 4 1 2 8000 16000 2 8; chunk data 16; zeros 16; } | seed $w fmt-size-below-16
# The layout the program saves: data, then LIST/INFO with ISFT and ICOP.
{ head36 16 1 2 8000 16000 2 8 160; chunk data 40; impulses 20 1 127 250 3 9
  chunk LIST 76; tag INFO; chunk ISFT 38; printf 'Tarvik\xae: Bullets speed meter. v.0.95b\0'
  chunk ICOP 18; printf '1999-2000 Quendry\0'; } | seed $w as-saved
# Refused files.
{ head36 16 1 1 8000 16000 2 16; chunk data 8; zeros 8; } | seed $w mono
{ head36 16 3 2 8000 64000 8 32; chunk data 8; zeros 8; } | seed $w float-format
{ tag RIFF; u32 0; tag WAVE; chunk JUNK 4; zeros 4; } | seed $w junk-first
{ head36 16 1 2 8000 16000 2 8; chunk LIST 4000000000; zeros 8; } | seed $w chunk-past-end
{ head36 16 1 2 8000 16000 2 8; } | first 30 | seed $w head-cut-short
{ head36 16 1 2 8000 16000 2 8; chunk fact 4; u32 0; } | seed $w no-data-chunk

# Scan target: Distance Noise Skip, the head, the samples.
s=wave_scan_fuzz
settings() { u32 "$1"; u16 "$2"; u16 "$3"; }
{ settings 1000 5 0; head36 16 1 2 8000 32000 4 16; impulses 400 2 0 12000 100 132; } |
    seed $s impulses-16bit
{ settings 1000 5 10; head36 16 1 2 8000 16000 2 8; impulses 400 1 127 134 200 150; } |
    seed $s impulses-8bit-second-first
{ settings 1000 5 0; head36 16 1 2 8000 16000 2 8; impulses 50 1 127 133 10 20; } |
    seed $s magnitude-equal-to-threshold
{ settings 1000 0 0; head36 16 1 2 8000 16000 2 8; impulses 80 1 127 128 0 0; } |
    seed $s noise-0-peaks-in-frame-0
{ settings 1000 5 0; head36 16 1 2 8000 32000 4 16; impulses 40 2 0 9000 7 7; } |
    seed $s peaks-equal
{ settings 1000 100 0; head36 16 1 2 8000 32000 4 16; impulses 40 2 0 32768 7 9; } |
    seed $s noise-100-loudest
{ settings 1000 65535 0; head36 16 1 2 8000 32000 4 16; impulses 40 2 0 32768 7 9; } |
    seed $s noise-product-wraps
{ settings 1000 5 100; head36 16 1 2 11025 44100 4 16; impulses 1200 2 0 9000 1110 1150; } |
    seed $s skip-rounded-to-frames
{ settings 1000 5 60000; head36 16 1 2 8000 4000000000 4 16; impulses 40 2 0 9000 7 9; } |
    seed $s skip-past-the-end
{ settings 1000 5 0; head36 16 1 2 8000 16000 2 3; zeros 64; } | seed $s frame-size-0
{ settings 1000 5 0; head36 16 1 2 0 32000 4 16; impulses 40 2 0 9000 7 9; } | seed $s rate-0
{ settings 1000 5 0; head36 16 1 2 8000 48000 6 24; impulses 30 3 0 9000 7 9 | first 179; } |
    seed $s depth-24bit-partial-frame
{ settings 1000 5 0; head36 16 1 1 8000 16000 2 16; impulses 30 2 0 9000 7 9; } |
    seed $s one-channel-16bit
{ settings 1000 5 0; head36 16 1 65535 8000 16000 2 65535; zeros 200; } |
    seed $s huge-frames
{ settings 1000 5 0; head36 16 1 2 8000 16000 2 8; impulses 75 1 127 200 30 40; } |
    seed $s wave-of-150-bytes
{ settings 1000 5 0; head36 16 1 2 8000 16000 2 8; impulses 40 1 127 200 10 30; } |
    seed $s wave-under-100-bytes
{ settings 1000 5 0; head36 16 1 2 8000 16000 2 8; } | seed $s no-samples

# Results store: 8-byte records of time (s32) and speed (f32).
r=results_store_fuzz
printf '' | seed $r empty
printf '\xf4\x80\x60\x39\x66\xe6\xf6\x42' | seed $r one-record
{ printf '\xf4\x80\x60\x39\x66\xe6\xf6\x42'; u32 0; printf '\x00\x00\xf0\x40'
  u32 2147483647; printf '\x00\x00\x48\x43'; } | seed $r three-records
{ printf '\xf4\x80\x60\x39\x66\xe6\xf6\x42'; printf '\x01\x02\x03'; } | seed $r trailing-fragment
{ u32 4294967295; printf '\x00\x00\xc0\x7f'; u32 2147483648; printf '\x00\x00\x80\x7f'; } |
    seed $r negative-times-nan-inf

# Descriptions archive: the count, then the strings with their length prefixes.
d=descriptions_fuzz
printf '\x00\x00' | seed $d none
{ printf '\x03\x00\x00\x0d'; printf 'Izh-61 gun #2'; printf '\x00'; } | seed $d three
{ printf '\x02\x00\xfe'; repeat a 254; printf '\xff\xff\x00'; repeat b 255; } |
    seed $d prefixes-254-255
{ printf '\x01\x00\xff\x2c\x01'; repeat c 300; } | seed $d prefix-300
{ printf '\xff\xff'; u32 2; printf '\xff\xff\xff'; u32 3; printf 'abc\x00'; } |
    seed $d long-forms-for-small-values
{ printf '\x02\x00\xff\xfe\xff\x03'; printf '\x1f\x04\x35\x04\x41\x04'; printf '\x02ok'; } |
    seed $d utf16-form
{ printf '\x01\x00\xff\xfe\xff\xff\xff\x00'; } | seed $d utf16-form-empty-long-prefix
{ printf '\x05\x00\x01a\x01b'; } | seed $d ends-before-count
{ printf '\xff\xff\xff\xff\xff\xff\x00'; } | seed $d absurd-count
{ printf '\x01\x00\xff\xff\xff\xff\xff\xff\x7fxy'; } | seed $d length-past-end
{ printf '\x01\x00\x02hi'; printf 'trailing bytes'; } | seed $d trailing-bytes
{ printf '\x01\x00\x06\xcf\xf0\xe8\xe2\xe5\xf2'; } | seed $d cp1251-text
# The other chronographs' CSV files: each layout, its variants and its broken forms.
bom=$'\xEF\xBB\xBF'
nnbsp=$'\xE2\x80\xAF'
x=xero_fuzz
xhead='#,SPEED (FPS),Δ AVG (FPS),KE (FT-LB),POWER FACTOR (KGR⋅FT/S),TIME,CLEAN BORE,COLD BORE,SHOT NOTES'
xsummary='-,,,,\nAVERAGE SPEED,2794.3\nSTD DEV,10.1\nSPREAD,23.6\nPROJECTILE WEIGHT(GRAINS),55.0\nSESSION NOTE,""\nDATE,"April 6, 2024 at 1:36 PM"\nAll shots included in the calculations\n'
printf '"Load 1"\n%s\n1,2808.2,13.9,,,1:41:26 PM,,,""\n2,2790.1,-4.2,,,1:42:03 PM,,,"flyer"\n3,2784.6,-9.7,,,1:42:40 PM,,,""\n'"$xsummary" "$xhead" |
    seed $x english
printf '%s"iOS"\n#, SPEED (FPS), TIME, A, B, C, D, E, F\n1, 2808.2, 13.9, , , 1:41:26%sPM, , , ""\n-, , , , \nAVERAGE SPEED, 2808.2\nSTD DEV, 0.0\nSPREAD, 0.0\n%s' "$bom" "$nnbsp" "$bom" |
    seed $x ios-marks
printf '"Android"\n%s%s\n1,250.4,0.3,,,11:59:30 PM,,,""\n2,249.8,-0.3,,,12:00:20 AM,,,""\n-,,,,\nAVERAGE SPEED,250.1\nSTD DEV,0.3\nSPREAD,0.6\nDATE,"December 31, 2024 at 11:58 PM"\n' "$bom" "${xhead//FPS/MPS}" |
    seed $x android-mark-midnight
printf '"Diabolo 0,55 g"\n#,Tempo (MPS),Δ (MPS),KE (J),PF,Zeit,A,B,C\n1,"176,2","0,4",,,14:03:11,,,""\n-,,,,\nDURCHSCHNITT,"176,2"\nSTD DEV,"0,0"\nSTREUUNG,"0,0"\nDATUM,"6. April 2024 um 14:02"\n' |
    seed $x german-decimal-commas
printf '"Empty"\n%s\n-,,,,\nAVERAGE SPEED,\nSTD DEV,\nSPREAD,\n' "$xhead" | seed $x empty-string
printf '"Cut"\n%s\n1,2808.2,13.9,,,1:41:26 PM,,,"fly' "$xhead" | seed $x cut-in-a-quote
printf '"Cut"\n%s\n1,2808.2,13.9,,\n' "$xhead" | seed $x cut-in-a-row

l=labradar_fuzz
printf 'sep=;\nDevice ID;LBR-0013241;;\nSeries No;0042;;\nTotal number of shots;0002;;\nUnits velocity;fps;;\nUnits weight;grains (gr);;\nStats - Average;2882.10;fps;\nStats - Highest;2890.10;fps;\nStats - Lowest;2874.10;fps;\nStats - Ext. Spread;16.00;fps;\nStats - Std. Dev;11.31;fps;\nShot ID;V0;V10.00;V20.00;Ke0;PF10.00;Proj. Weight;Date;Time\n0001;2874.\0001\0000;2860.00;2846.00;3302.1;514.8;180.00;2023-11-19;19:56:41;\n0002;2890.10;2876.00;2862.00;3338.9;517.7;180.00;2023-11-19;19:57:30;\0\n' |
    seed $l semicolons-nul-bytes
printf 'Series No,0007,,\nTotal number of shots,0001,,\nUnits velocity,m/s,,\nUnits weight,grams (g),,\nShot ID,V0,V50.00,Proj. Weight,Date,Time\n0001,250.80,240.10,0.55,2024-06-01,10:00:05,\n' |
    seed $l commas-one-downrange
printf 'sep=;\nSeries No;0001;;\nTotal number of shots;0003;;\nUnits velocity;fps;;\nShot ID;V0;Proj. Weight;Date;Time\n0001;2705,99;180,00;2023-11-19;19:56:41;\n' |
    seed $l decimal-commas-cut-short

m=magnetospeed_fuzz
printf -- '----,----,----,----\nSeries,1,Shots:,2\nMin,845,Max,851\nAvg,848,S-D,4\nES,6,,\nNotes,JSB 8.44\nSeries,Shot,Speed,\n1,1,845,fps\n1,2,851,fps\n----,----,----,----\nSeries,2,Shots:,0\nNotes,\n----,----,----,----\n' |
    seed $m v3-two-series
printf 'Series,1,Shots:,3\n1,1,260.1,m/s\n1,2,259.5,m/s\n' | seed $m v3-cut-short
printf 'Synced on:,2024-05-01 10:22:00\n1,845.2,fps\n2,850.9,fps\nSynced on:,5/2/2024 9:00 AM\n1,260.0,m/s\n' |
    seed $m xfr-two-syncs

p=prochrono_fuzz
printf 'Shot List,Index,Velocity,PF,Energy,Temp,Weight,Notes,Date Time\nString 2,1,812.3,,,,,,12/30/2026 10:15:02\nString 1,1,790.4,,,,,,12/30/2026 09:58:11\nString 1,2,792.2,,,,,,12/30/2026 09:58:50\n' |
    seed $p shot-list
printf 'Shot 1,Shot 2,Shot 3\n801.2,799.5,803.0\n6/1/2024 10:00:01,6/1/2024 10:00:30,6/1/2024 10:01:02\n795.5,,\n6/1/2024 10:05:00,,\n' |
    seed $p sheet
printf 'Name,Shot 1,Shot 2\nFirst,801.2,799.5\n,6/1/2024 10:00:01,6/1/2024 10:00:30\nSecond,795.5\n' |
    seed $p sheet-named-cut-short
echo "seeds: $(find corpus -type f | wc -l) files"

# shot_log_fuzz: its seeds (small-log, forty-shots) are logs the shot log itself wrote (a string
# with a weight, shots with every figure, an import), checked in as they came out; a database
# is not something to spell out byte by byte here.
