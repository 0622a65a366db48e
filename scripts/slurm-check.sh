#!/usr/bin/env bash
# Runs the job array of tools/slurm/ on a one-node Slurm cluster started on
# this machine, and checks that the joined parts equal one umbrant run over
# the same sites byte for byte.
#
#   bash scripts/slurm-check.sh [UMBRANT]      (default build/umbrant)
#
# As root, with Debian's slurm-wlm and munge installed (scripts/ensure-tools.sh
# installs them), it starts munged, slurmctld and slurmd with a private
# configuration, key, sockets, ports and state under a temporary folder,
# submits the array (7 tasks over a grid of 3 x 5 sites, which 7 does not
# divide), checks that each part's meta names the array's job, merges the
# parts (with the merge's checks), compares, and stops every daemon it started by
# its process id. Every step has a time limit. Without root or the packages
# it says so plainly and exits 0: the check is skipped, not passed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
umbrant="$(realpath "${1:-$here/build/umbrant}")"

skip() {
  echo "slurm-check: SKIPPED: $*"
  exit 0
}
[ "$(id -u)" -eq 0 ] || skip "not root (the daemons run as root here)"
for tool in munged mungekey slurmctld slurmd sbatch sinfo scontrol; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool not installed (Debian slurm-wlm and munge)"
done
[ -x "$umbrant" ] || { echo "slurm-check: $umbrant is not a built umbrant" >&2; exit 1; }

work="$(mktemp -d /tmp/umbrant-slurm.XXXXXX)"
chmod 755 "$work"
pids=()
stop_daemons() {
  # Newest first: slurmd, slurmctld, then munged; each by its own pid.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
show_logs() {
  for log in "$work"/*.log; do
    [ -f "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
  done >&2
}
finish() {
  status=$?
  stop_daemons
  [ "$status" -eq 0 ] || show_logs
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT
fail() {
  echo "slurm-check: FAILED: $*" >&2
  exit 1
}

# Free ports on the loopback for slurmctld and slurmd.
read -r ctld_port slurmd_port < <(python3 -c '
import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])')

# munge: a key of its own and a socket in the folder.
mkdir -m 700 "$work/munge"
mungekey --create --keyfile="$work/munge/munge.key" >/dev/null 2>&1 ||
  fail "mungekey could not make a key"
munged --force --foreground --key-file="$work/munge/munge.key" \
  --socket="$work/munge/munge.sock" --pid-file="$work/munge/munged.pid" \
  --seed-file="$work/munge/munge.seed" --log-file="$work/munged.log" \
  >>"$work/munged.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$work/munge/munge.sock" ] && break; sleep 0.1; done
[ -S "$work/munge/munge.sock" ] || fail "munged did not start"

# As many CPUs as the tasks can use, no more than the machine has.
cpus="$(nproc)"
[ "$cpus" -le 7 ] || cpus=7
node=umbrantcheck
host="$(hostname -s)"
mkdir -p "$work/state" "$work/spool" "$work/parts"
cat >"$work/slurm.conf" <<EOF
ClusterName=umbrantcheck
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$work/munge/munge.sock
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
JobCompType=jobcomp/none
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
NodeName=$node NodeHostname=$host NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=check Nodes=$node Default=YES MaxTime=10 State=UP
EOF
export SLURM_CONF="$work/slurm.conf"

slurmctld -D -i -f "$SLURM_CONF" >>"$work/slurmctld.log" 2>&1 &
pids+=($!)
slurmd -D -N "$node" -f "$SLURM_CONF" >>"$work/slurmd.log" 2>&1 &
pids+=($!)
state=""
for _ in $(seq 300); do
  state="$(timeout 5 sinfo -h -n "$node" -o %t 2>/dev/null || true)"
  [ "$state" = idle ] && break
  sleep 0.1
done
[ "$state" = idle ] || fail "the node did not come up (state '$state')"

# The array: 7 tasks over 15 sites, each task on one CPU.
tasks=7
options=(--grid 40:42:1,-10:30:10 --from 1999 --to 2027 --model modern)
job="$(timeout 30 sbatch --parsable --array=0-$((tasks - 1)) --cpus-per-task=1 \
  --time=5 --chdir="$work" "$here/tools/slurm/umbrant-array.sbatch" \
  "$work/parts" "$umbrant" "${options[@]}")" || fail "sbatch did not take the job array"
# Until no task is left in the queue, at most two minutes.
for _ in $(seq 1200); do
  [ -z "$(timeout 5 squeue -h -j "$job" -o %i 2>/dev/null || echo pending)" ] && break
  sleep 0.1
done
[ -z "$(timeout 5 squeue -h -j "$job" -o %i 2>/dev/null || echo pending)" ] ||
  fail "the job array did not finish within two minutes"

# Each part described by its task, with the array's job id.
for ((i = 0; i < tasks; i++)); do
  grep -qx "job ${job%%;*}" "$(printf '%s/parts/part-%05d.meta' "$work" "$i")" ||
    fail "part $i has no meta naming job ${job%%;*}"
done
bash "$here/tools/slurm/merge_shards.sh" -o "$work/joined.csv" "$work/parts" "$tasks" ||
  fail "the parts could not be joined"
timeout 120 "$umbrant" "${options[@]}" -q -o "$work/whole.csv" || fail "the one-process run failed"
cmp -s "$work/joined.csv" "$work/whole.csv" ||
  fail "the joined parts differ from the one-process run"
rows=$(($(wc -l <"$work/whole.csv") - 1))
[ "$rows" -gt 0 ] || fail "the run gave no rows"
echo "slurm-check: PASSED: $tasks array tasks over 15 sites joined equal one run ($rows rows)"
