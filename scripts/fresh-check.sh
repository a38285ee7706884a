#!/usr/bin/env bash
# Runs one of the README's commands as a new user would: in a minimal Debian 12
# root made just now (mmdebstrap's "apt" variant plus git and ca-certificates)
# from this machine's Debian sources, with the project cloned into it at HEAD,
# as root. Uncommitted changes are not part of the check.
#   scripts/fresh-check.sh [COMMAND...]    default: scripts/demo.sh
# The root is made under build-fresh/ and removed afterwards; the command's
# output is kept beside it in a log. Needs root (mmdebstrap, chroot, mount).
# JOBS, FUZZ_SECONDS and the proxy variables are passed on to the command.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
command="${*:-scripts/demo.sh}"
# Only Debian's own entries: the machine's other sources are not a new user's.
sources="${WISP_FRESH_SOURCES:-/etc/apt/sources.list.d/debian.sources}"

fail() { echo "fresh-check: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root (mmdebstrap, chroot and mount)"
[ -f "$sources" ] || fail "no Debian sources at $sources (set WISP_FRESH_SOURCES to a .sources or .list file)"
scripts/install-deps.sh fresh

mkdir -p build-fresh
root=$(mktemp -d "$repo/build-fresh/root.XXXXXX")
chmod 755 "$root"
log="$root.log"
started=$SECONDS
elapsed() { printf '%dm%02ds' $(((SECONDS - $1) / 60)) $(((SECONDS - $1) % 60)); }

# Whatever happens, the root goes, but never while anything is mounted under
# it (mmdebstrap mounts there too while it works).
mounted() { findmnt -rn -o TARGET | grep "^$root/" || true; }
cleanup() {
  local status=$?
  # unshare ignores INT and TERM while it waits; killed, it takes the
  # namespace's processes with it (--kill-child).
  if [ -n "${command_pid:-}" ] && kill -0 "$command_pid" 2>/dev/null; then
    kill -KILL "$command_pid"
    wait "$command_pid" 2>/dev/null || true
  fi
  mounted | sort -r | while read -r mount_point; do umount -l "$mount_point" || true; done
  if [ -n "$(mounted)" ]; then
    echo "fresh-check: something is still mounted under $root; not removing it" >&2
  else
    rm -rf --one-file-system "$root"
    echo "== Removed the fresh root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== Making a minimal Debian 12 root in ${root#"$repo"/} from $sources (apt, git, ca-certificates)"
mmdebstrap --mode=root --variant=apt --include=git,ca-certificates bookworm "$root" "$sources" >"$log" 2>&1 ||
  { tail -n 20 "$log" >&2; fail "mmdebstrap failed (log: ${log#"$repo"/})"; }
echo "   made in $(elapsed "$started")"

git clone --quiet --no-hardlinks "$repo" "$root/root/wisp-arp"
echo "== Cloned the project into /root/wisp-arp at $(git -C "$root/root/wisp-arp" log -1 --format='%h %s')"
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
  echo "   (the working tree has uncommitted changes; they are not part of this check)"
rm -f "$root/etc/resolv.conf"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

echo "== Running '$command' as root in the fresh root (log: ${log#"$repo"/})"
command_started=$SECONDS
passed=()
for variable in JOBS FUZZ_SECONDS http_proxy https_proxy no_proxy; do
  [ -z "${!variable:-}" ] || passed+=("$variable=${!variable}")
done
# Private mount and PID namespaces: the mounts are never seen outside, and when
# the command ends (or unshare is killed) every process it left behind (an X
# server, a wineserver) is killed and the mounts go with the namespace. It runs
# in the background so that an interrupt reaches the cleanup at once.
# shellcheck disable=SC2016  # the inner script expands its own arguments
unshare --mount --propagation private --pid --fork --kill-child -- bash -euo pipefail -c '
  root=$1; shift
  trap "umount -R \"\$root/proc\" \"\$root/sys\" \"\$root/dev\" 2>/dev/null || true" EXIT
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
' _ "$root" "${passed[@]}" bash -c "cd /root/wisp-arp && $command" >>"$log" 2>&1 &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=""

installed=$(grep "^Installing: " "$log" | cut -d' ' -f2- | paste -sd' ' || true)
[ -z "$installed" ] || echo "   it installed: $installed"
if [ "$status" -ne 0 ]; then
  echo "---- last lines of ${log#"$repo"/} ----" >&2
  tail -n 40 "$log" >&2
  fail "'$command' failed (exit status $status) in the fresh root after $(elapsed "$command_started")"
fi
echo "== '$command' passed in the fresh root in $(elapsed "$command_started") ($(elapsed "$started") in all)"
