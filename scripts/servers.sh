# Sourced by the test script and the benchmarks, for the real parts they start of their own.
#
# start_audio_server FOLDER starts a PulseAudio server in FOLDER/pulse (FOLDER is private and the
# caller removes it), its null sink the default output so that nothing is heard on the machine;
# PULSE_SERVER names it and audio_server holds its pid. stop_audio_server ends it.
#
# stop_detached PID ends a server that is no child of the calling shell (the print server) and
# waits until it has gone, so that its folder can be removed after it.
audio_server=
start_audio_server() {
    mkdir -m 700 "$1/pulse"
    PULSE_RUNTIME_PATH="$1/pulse" PULSE_STATE_PATH="$1/pulse" \
        pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
        --realtime=no --high-priority=no \
        --load="module-native-protocol-unix socket=$1/pulse/native auth-anonymous=1" \
        --load="module-null-sink sink_name=quintaral" >"$1/pulse/log" 2>&1 &
    audio_server=$!
    export PULSE_SERVER="unix:$1/pulse/native"
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl set-default-sink quintaral
}
stop_audio_server() {
    [ -z "$audio_server" ] || { kill "$audio_server" 2>/dev/null && wait "$audio_server" 2>/dev/null; } || true
}
stop_detached() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
}
