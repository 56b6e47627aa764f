# Reads an strace -f -yy trace of the program (awk -v folder=FOLDER) one call at a time, joining back a call that
# another thread interrupted, and follows each save from the folder's lock to the flush of the folder.
function descriptor() { return substr($0, index($0, "(") + 1, index($0, "<") - index($0, "(") - 1) }
function bad(why) { print "FAIL: " why " in: " $0 > "/dev/stderr"; failed = 1; exit 1 }
{
    pid = $1
    line = $0
    sub(/^[0-9]+ +/, "", line)
    if (line ~ /<unfinished \.\.\.>$/) { pending[pid] = substr(line, 1, length(line) - 16); next }
    if (line ~ /^<\.\.\. [a-z0-9_]+ resumed>/) { sub(/^<\.\.\. [a-z0-9_]+ resumed>/, "", line); line = pending[pid] line }
    $0 = line
}
# The log and the settings file are only ever opened to be read.
/^(openat|open|creat)\(/ && index($0, "\"" folder "/") && $0 !~ /verres-tmp/ && $0 !~ /O_RDONLY/ && $0 !~ /O_DIRECTORY/ {
    bad("a file of the program opened for writing")
}
# The lock is held from flock(LOCK_EX) on the folder until that descriptor is closed.
/^flock\(/ && index($0, "<" folder ">, LOCK_EX") && /= 0$/ { lock = descriptor(); next }
/^close\(/ && index($0, "<" folder ">") && descriptor() == lock { lock = "" }
/^openat\(/ && /verres-tmp/ {
    if (step != "") bad("a new temporary file before the last save ended")
    if (lock == "") bad("a temporary file created without the folder locked")
    if ($0 !~ /O_CREAT/ || $0 !~ /O_EXCL/ || $0 !~ /O_NOFOLLOW/) bad("a temporary file opened without O_CREAT|O_EXCL|O_NOFOLLOW")
    if ($0 !~ /\) *= [0-9]+</) bad("a temporary file that could not be created")
    temporary = $0; sub(/.*\) *= [0-9]+</, "", temporary); sub(/>$/, "", temporary)
    step = "created"; saves++; next
}
step != "" && /^(write|pwrite64|writev)\(/ && index($0, "<" temporary ">") {
    if (step != "created" && step != "written") bad("a write to the temporary file after its flush")
    step = "written"; next
}
step != "" && /^(fsync|fdatasync)\(/ && index($0, "<" temporary ">") {
    if (step != "written") bad("a flush of the temporary file before it was written")
    if ($0 !~ /= 0$/) bad("a failed flush")
    step = "flushed"; next
}
step != "" && /^close\(/ && index($0, "<" temporary ">") {
    if (step != "flushed") bad("the temporary file closed before it was flushed")
    step = "closed"; next
}
step != "" && /^rename/ {
    if (step != "closed") bad("a rename before the temporary file was flushed and closed")
    n = split(temporary, parts, "/")
    if (!index($0, "\"" parts[n] "\"")) bad("a rename of another file than the temporary one")
    if ($0 !~ /= 0$/) bad("a failed rename")
    renamed++; step = "renamed"; next
}
step == "renamed" && /^(fsync|fdatasync)\(/ && index($0, "<" folder ">") {
    if ($0 !~ /= 0$/) bad("a failed flush of the folder")
    step = ""; next
}
step == "renamed" && /^close\(/ && index($0, "<" folder ">") { bad("the folder closed before it was flushed") }
END {
    if (failed) exit 1
    if (step != "") { print "FAIL: the last save stopped at: " step > "/dev/stderr"; exit 1 }
    if (saves < 3) { print "FAIL: only " saves + 0 " saves in the trace" > "/dev/stderr"; exit 1 }
    print saves " saves, each locked, exclusive, written, flushed, renamed, then the folder flushed"
}
