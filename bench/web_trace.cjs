// What the page's main thread did before the welcome, read from a performance trace of the web
// program's start (bench/web_start.cjs writes one with TAVIK_TRACE=FILE, and prints this summary):
// for each stage (to the program instantiated, to its first frame, to the welcome), how long it
// took, how much of it the main thread ran tasks and how much of that went to compiling the
// program's functions as each was first called (the browser compiles a WebAssembly function only
// then); and the functions that took the most time up to the welcome, each with what it called
// (inclusive) and alone (self). The program's functions are named from the map its link writes
// beside it (tavik-guest.js.symbols): the trace knows them by their index only.
//
//   node bench/web_trace.cjs TRACE SYMBOLS [WELCOME_MS]
//
// WELCOME_MS is when the welcome showed, from the navigation's start; without it, up to the trace's
// end. The trace's own profiler slows the start (it logs each function compiled): its figures are
// for comparing two builds, each traced, not for the start's own time.
'use strict';

const fs = require('fs');

// The link's map: one line per function, "index:name", the name's unprintable bytes written \xx.
function readSymbols(file) {
    const names = new Map();
    if (!file || !fs.existsSync(file)) {
        return names;
    }
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
        const colon = line.indexOf(':');
        if (colon > 0) {
            names.set(Number(line.slice(0, colon)),
                line.slice(colon + 1).replace(/\\([0-9a-fA-F]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16))));
        }
    }
    return names;
}

function frameName(frame, symbols) {
    const name = frame.functionName || '';
    const wasm = /^(?:wasm-function\[(\d+)\]|\$?(\d+))$/.exec(name);
    if (wasm) {
        const index = Number(wasm[1] || wasm[2]);
        return symbols.get(index) || name;
    }
    return name || '(anonymous)';
}

function summarise(traceText, symbols, welcomeMs) {
    const parsed = JSON.parse(traceText);
    const events = parsed.traceEvents || parsed;
    // The page's renderer: its main thread compiled the program's functions.
    const compiles = new Map();
    for (const event of events) {
        if (event.name === 'wasm.CompileLazy') {
            const thread = `${event.pid}:${event.tid}`;
            compiles.set(thread, (compiles.get(thread) || 0) + 1);
        }
    }
    const mainThread = [...compiles].sort((a, b) => b[1] - a[1]).map(([thread]) => thread)[0];
    const onMain = (event) => `${event.pid}:${event.tid}` === mainThread;
    const pid = mainThread ? Number(mainThread.split(':')[0]) : null;
    const navigation = Math.min(...events.filter((e) => e.name === 'navigationStart' && e.pid === pid).map((e) => e.ts));
    if (!Number.isFinite(navigation)) {
        return ['no navigation of the program in the trace'];
    }
    const mark = (name) => {
        const found = events.filter((e) => e.name === name && e.pid === pid && (e.cat || '').includes('blink.user_timing'));
        return found.length ? Math.min(...found.map((e) => e.ts)) : null;
    };
    const end = welcomeMs != null ? navigation + welcomeMs * 1000 : Math.max(...events.map((e) => e.ts || 0));
    const stages = [
        ['to the program instantiated', navigation, mark('instantiate')],
        ['to its first frame', mark('instantiate'), mark('first frame')],
        ['to the welcome', mark('first frame'), end],
    ].filter(([, from, to]) => from != null && to != null && to > from);

    // Time inside [from, to) of the main thread's complete events of one name, clipped to it, an
    // event nested in another of the same name counted once.
    const within = (name, from, to) => {
        const spans = events.filter((e) => e.ph === 'X' && e.name === name && onMain(e))
            .map((e) => [Math.max(e.ts, from), Math.min(e.ts + (e.dur || 0), to), e.ts >= from && e.ts < to])
            .filter(([start, stop]) => stop > start).sort((a, b) => a[0] - b[0]);
        let micros = 0;
        let reached = from;
        for (const [start, stop] of spans) {
            micros += Math.max(0, stop - Math.max(start, reached));
            reached = Math.max(reached, stop);
        }
        return { ms: micros / 1000, count: spans.filter((span) => span[2]).length };
    };
    const lines = ['the main thread, from the navigation\'s start (ms):',
        '  stage                          took   ran tasks   compiling functions first called'];
    for (const [label, from, to] of stages) {
        const ran = within('RunTask', from, to);
        const compiled = within('wasm.CompileLazy', from, to);
        lines.push(`  ${label.padEnd(28)} ${((to - from) / 1000).toFixed(0).padStart(6)}` +
            `   ${ran.ms.toFixed(0).padStart(9)}   ${compiled.ms.toFixed(0).padStart(5)} (${compiled.count} functions)`);
    }

    // The CPU profile's samples, each with its stack, from its start up to the welcome.
    const nodes = new Map();
    const parents = new Map();
    const samples = [];
    const clocks = new Map();
    for (const event of events) {
        if (event.name === 'Profile' && event.args && event.args.data) {
            clocks.set(event.id, event.args.data.startTime || event.ts);
        }
    }
    for (const event of events) {
        if (event.name !== 'ProfileChunk' || event.pid !== pid) {
            continue;
        }
        const data = event.args.data || {};
        const profile = data.cpuProfile || {};
        for (const node of profile.nodes || []) {
            nodes.set(`${event.id}:${node.id}`, node.callFrame || {});
            if (node.parent != null) {
                parents.set(`${event.id}:${node.id}`, `${event.id}:${node.parent}`);
            }
        }
        const deltas = data.timeDeltas || [];
        (profile.samples || []).forEach((sample, i) => {
            const at = (clocks.get(event.id) || 0) + (deltas[i] || 0);
            clocks.set(event.id, at);
            samples.push({ at, key: `${event.id}:${sample}` });
        });
    }
    samples.sort((a, b) => a.at - b.at);
    const inclusive = new Map();
    const self = new Map();
    for (let i = 0; i + 1 < samples.length; i += 1) {
        const { at, key } = samples[i];
        if (at < navigation || at >= end) {
            continue;
        }
        const micros = samples[i + 1].at - at;
        const seen = new Set();
        for (let node = key; nodes.has(node); node = parents.get(node)) {
            const name = frameName(nodes.get(node), symbols);
            if (node === key) {
                self.set(name, (self.get(name) || 0) + micros);
            }
            if (!seen.has(name)) {
                seen.add(name);
                inclusive.set(name, (inclusive.get(name) || 0) + micros);
            }
        }
    }
    const top = (map, count) => [...map].filter(([name]) => !/^\((root|program|idle|garbage collector)\)$/.test(name))
        .sort((a, b) => b[1] - a[1]).slice(0, count)
        .map(([name, micros]) => `  ${(micros / 1000).toFixed(1).padStart(7)}  ${name.length > 160 ? `${name.slice(0, 157)}...` : name}`);
    lines.push('the heaviest functions up to the welcome, with what they call (ms):', ...top(inclusive, 60));
    lines.push('alone (ms):', ...top(self, 20));
    return lines;
}

module.exports = { readSymbols, summarise };

if (require.main === module) {
    const [traceFile, symbolsFile, welcome] = process.argv.slice(2);
    if (!traceFile) {
        console.error('usage: node bench/web_trace.cjs TRACE SYMBOLS [WELCOME_MS]');
        process.exit(2);
    }
    const lines = summarise(fs.readFileSync(traceFile, 'utf8'), readSymbols(symbolsFile),
        welcome != null ? Number(welcome) : null);
    console.log(lines.join('\n'));
}
