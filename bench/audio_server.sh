# Sourced by the run_*.sh scripts that play sound: start_audio_server FOLDER starts a PulseAudio
# server of the script's own in FOLDER (a private folder the caller removes), with a null sink as
# its default output, so that nothing is heard; stop_audio_server ends it.
audio_server=
start_audio_server() {
    mkdir -m 700 "$1/pulse"
    PULSE_RUNTIME_PATH="$1/pulse" PULSE_STATE_PATH="$1/pulse" \
        pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
        --realtime=no --high-priority=no \
        --load="module-native-protocol-unix socket=$1/pulse/native auth-anonymous=1" \
        --load="module-null-sink sink_name=quintaral_bench" >"$1/pulse/log" 2>&1 &
    audio_server=$!
    export PULSE_SERVER="unix:$1/pulse/native"
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl set-default-sink quintaral_bench
}
stop_audio_server() {
    [ -z "$audio_server" ] || { kill "$audio_server" 2>/dev/null && wait "$audio_server" 2>/dev/null; } || true
}
