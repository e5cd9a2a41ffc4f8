// The guests' first start in the browser: from a table's QR link to its welcome page, in Debian's
// Chromium at phone size against the demo back-end that serves the web program. Each run launches
// a browser with a profile of its own, empty (cold: nothing cached, nothing compiled), opens the
// link, then opens it again in a second tab of the same profile (warm: the files and the compiled
// program in the browser's cache). The welcome shows when the program answers for its "Voir la
// carte" button, checked at every frame the page draws; the figures are from the navigation's start
// (the page's own clock) and, as the browser test counts, from the driver's call.
//
// Driven by tests/browser/run_browser_test.sh (which starts the demo):
//   tests/browser/run_browser_test.sh build/demo/tavik-demo-backend build-web/web build/bench-web-start \
//       bench/web_start.cjs
// Then as many starts on a throttled network (DevTools' "Fast 4G", tests/browser/throttled_start.cjs),
// and as many with the processor slowed 4x (DevTools' CPU slowdown, the mid-range phone of
// Lighthouse's mobile run), on the plain network and on "Fast 4G": when the welcome page and the
// menu show, and the program's size as served.
// TAVIK_RUNS sets the number of runs (3); TAVIK_TRACE=FILE writes the first cold start's
// performance trace (JSON, with the CPU samples: DevTools' Performance panel opens it) and prints
// what the main thread did before the welcome, stage by stage, and the functions that took the
// most time, named from the link's map beside the program (bench/web_trace.cjs).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require(path.join(process.env.TAVIK_NODE_MODULES, 'playwright-core'));
const { readSymbols, summarise } = require(path.join(__dirname, 'web_trace.cjs'));
const { throttledStart, describeThrottledStart } = require(path.join(__dirname, '..', 'tests', 'browser',
    'throttled_start.cjs'));

const origin = process.env.TAVIK_ORIGIN;
const runs = Number(process.env.TAVIK_RUNS || 3);
const traceFile = process.env.TAVIK_TRACE || '';
// The seed's table 4, as the browser test opens it.
const link = `${origin}/client/redirection?token=5824fcca6da0a5c95d084d07`;

async function welcome(page) {
    const called = Date.now();
    await page.goto(link);
    const found = await page.waitForFunction(
        () => (typeof window.tavikFind === 'function' && window.tavikFind('Voir la carte') ? performance.now() : null),
        null, { polling: 'raf', timeout: 30000 });
    const fromNavigation = await found.jsonValue();
    const fromCall = Date.now() - called;
    // Where the time went: the program's files and the link's answers as they came, the program
    // instantiated, its first frame drawn (marked by the page's script below).
    const files = await page.evaluate(() => [
        ...performance.getEntriesByType('resource')
            .filter((e) => /\.(wasm|js)$|\/api\//.test(e.name))
            .map((e) => `${new URL(e.name).pathname.replace(/^\/api\/(.{0,24}).*$/, '/api/$1…')} ` +
                `${Math.round(e.startTime)}-${Math.round(e.responseEnd)}`),
        ...performance.getEntriesByType('mark').map((e) => `${e.name} ${Math.round(e.startTime)}`),
    ]);
    return { fromNavigation: Math.round(fromNavigation), fromCall, files };
}

async function readStream(cdp, handle) {
    const chunks = [];
    for (;;) {
        const { data, base64Encoded, eof } = await cdp.send('IO.read', { handle, size: 1 << 20 });
        chunks.push(base64Encoded ? Buffer.from(data, 'base64') : Buffer.from(data));
        if (eof) {
            break;
        }
    }
    await cdp.send('IO.close', { handle });
    return Buffer.concat(chunks).toString();
}

async function run(index) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tavik-web-start-'));
    // The browser's own pages are not preloaded (its address bar's suggestions, drawn by a page
    // of their own in a renderer of their own): a new browser's first second would otherwise go
    // to them as much as to the program, which a phone's browser, long started, does not do.
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.TAVIK_CHROMIUM,
        headless: true,
        viewport: { width: 390, height: 844 },
        locale: 'fr-FR',
        args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
            '--disable-quic',
            '--disable-features=PreloadTopChromeWebUI,WebUIOmniboxPopup,WebUIOmniboxFullPopup,WebUIOmniboxAimPopup'],
    });
    // Marks for the breakdown: the program instantiated, its first frame drawn (Qt draws its
    // window with WebGL).
    await context.addInitScript(() => {
        const instantiate = WebAssembly.instantiate;
        WebAssembly.instantiate = function(...args) {
            performance.mark('instantiate');
            return instantiate.apply(this, args);
        };
        // When the program asks for the link's answers, beside when the browser sends them.
        const open = XMLHttpRequest.prototype.open;
        XMLHttpRequest.prototype.open = function(method, url, ...rest) {
            this.tavikAsked = String(url);
            return open.call(this, method, url, ...rest);
        };
        const send = XMLHttpRequest.prototype.send;
        XMLHttpRequest.prototype.send = function(...args) {
            if (/\/api\//.test(this.tavikAsked)) {
                performance.mark(`asked ${new URL(this.tavikAsked, location.href).pathname.slice(5, 17)}…`);
            }
            return send.apply(this, args);
        };
        for (const kind of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
            const draw = kind && kind.prototype.drawArrays;
            if (draw) {
                kind.prototype.drawArrays = function(...args) {
                    if (!performance.getEntriesByName('first frame').length) {
                        performance.mark('first frame');
                    }
                    return draw.apply(this, args);
                };
            }
        }
    });
    try {
        const page = context.pages()[0] || (await context.newPage());
        const tracing = traceFile && index === 0;
        let cdp = null;
        if (tracing) {
            const browserSession = await context.newCDPSession(page);
            cdp = browserSession;
            await cdp.send('Tracing.start', {
                transferMode: 'ReturnAsStream',
                traceConfig: {
                    includedCategories: ['devtools.timeline', 'disabled-by-default-devtools.timeline',
                        'disabled-by-default-devtools.timeline.frame', 'v8', 'v8.execute', 'v8.wasm',
                        'disabled-by-default-v8.cpu_profiler', 'blink.user_timing', 'loading', 'netlog'],
                },
            });
        }
        const cold = await welcome(page);
        if (tracing) {
            const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
            await cdp.send('Tracing.end');
            const { stream } = await done;
            const trace = await readStream(cdp, stream);
            fs.writeFileSync(traceFile, trace);
            console.log(`trace of the first cold start in ${traceFile}, up to its welcome (bench/web_trace.cjs):`);
            const symbols = readSymbols(path.join(process.env.TAVIK_WEB_ROOT || '', '..', 'tavik-guest.js.symbols'));
            for (const line of summarise(trace, symbols, cold.fromNavigation)) {
                console.log(line);
            }
        }
        // The cold tab closed first: its pages' animations would take the warm one's time.
        await page.close();
        const second = await context.newPage();
        const warm = await welcome(second);
        console.log(`run ${index + 1}: cold ${cold.fromNavigation} ms (${cold.fromCall} ms from the call), ` +
            `warm ${warm.fromNavigation} ms (${warm.fromCall} ms)`);
        console.log(`  cold: ${cold.files.join(', ')}`);
        console.log(`  warm: ${warm.files.join(', ')}`);
        return { cold, warm };
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
    const results = [];
    for (let index = 0; index < runs; index += 1) {
        results.push(await run(index));
    }
    const m = (pick) => median(results.map(pick));
    console.log(`welcome page, median of ${runs}: cold ${m((r) => r.cold.fromNavigation)} ms ` +
        `(${m((r) => r.cold.fromCall)} ms from the call), warm ${m((r) => r.warm.fromNavigation)} ms ` +
        `(${m((r) => r.warm.fromCall)} ms from the call)`);
    // On a phone's mobile data, each start in a context of its own (nothing cached).
    const browser = await chromium.launch({
        executablePath: process.env.TAVIK_CHROMIUM,
        headless: true,
        args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
            '--disable-quic'],
    });
    try {
        // Fast 4G; then a phone's processor (DevTools' 4x slowdown) on Wi-Fi and on Fast 4G.
        for (const conditions of [{}, { cpuSlowdown: 4, network: false }, { cpuSlowdown: 4 }]) {
            const throttled = [];
            for (let index = 0; index < runs; index += 1) {
                throttled.push(await throttledStart(browser, origin, link, conditions));
                console.log(`throttled run ${index + 1}: ${describeThrottledStart(throttled[index])}`);
            }
            const t = (pick) => median(throttled.map(pick));
            console.log(`throttled start, median of ${runs}: ${describeThrottledStart({
                welcomeMs: t((r) => r.welcomeMs), menuMs: t((r) => r.menuMs), programBytes: t((r) => r.programBytes),
                ...conditions,
            })}`);
        }
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    console.error(`web start failed: ${error.message}`);
    process.exit(1);
});
