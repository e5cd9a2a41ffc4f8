// The guests' first start on a phone's mobile data: a table's link opened in a browser context of
// its own (nothing cached), the network slowed to DevTools' "Fast 4G" profile (165 ms of latency,
// 9 Mbit/s down and 1.5 Mbit/s up, each as Chromium scales its presets), then "Voir la carte"
// tapped. Says when the welcome page and the menu show, and what the program's files weighed as
// they came. With `cpuSlowdown` (4: the mid-range phone of Lighthouse's mobile run), the page's
// processor runs that many times slower, as DevTools slows it; with `network` false, the network is
// left as it is. The browser test and bench/web_start.cjs both run it.
'use strict';

// Chromium's own figures for the preset: its latency times 2.75, its throughputs times 0.9.
const kFast4G = {
    offline: false,
    latency: 60 * 2.75,
    downloadThroughput: ((9 * 1000 * 1000) / 8) * 0.9,
    uploadThroughput: ((1.5 * 1000 * 1000) / 8) * 0.9,
    connectionType: 'cellular4g',
};

async function throttledStart(browser, origin, link, { cpuSlowdown = 1, network = true } = {}) {
    const context = await browser.newContext({
        viewport: { width: 390, height: 844 },
        hasTouch: true,
        isMobile: true,
        locale: 'fr-FR',
    });
    try {
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        if (network) {
            await cdp.send('Network.emulateNetworkConditions', kFast4G);
        }
        if (cpuSlowdown > 1) {
            await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
        }
        const served = new Map();
        page.on('requestfinished', async (request) => {
            const url = new URL(request.url());
            if (url.origin === origin && !url.pathname.startsWith('/api/') && !served.has(url.pathname)) {
                const sizes = await request.sizes().catch(() => null);
                served.set(url.pathname, sizes ? sizes.responseBodySize : 0);
            }
        });
        const find = (what) => page.waitForFunction(
            (text) => (typeof window.tavikFind === 'function' ? window.tavikFind(text) : null),
            what, { polling: 'raf', timeout: 180000 });
        const opened = Date.now();
        await page.goto(link);
        const button = await (await find('Voir la carte')).jsonValue();
        const welcomeMs = Date.now() - opened;
        const tapped = Date.now();
        await page.touchscreen.tap(Math.round(button.x + button.w / 2), Math.round(button.y + button.h / 2));
        await find('catalogueProductRow');
        const menuMs = Date.now() - tapped;
        // The program's own files, not the animations' frames that the pages fetch as they play.
        let programBytes = 0;
        for (const [file, bytes] of served) {
            if (!file.startsWith('/animations/')) {
                programBytes += bytes;
            }
        }
        return { welcomeMs, menuMs, programBytes, cpuSlowdown, network };
    } finally {
        await context.close();
    }
}

function describeThrottledStart({ welcomeMs, menuMs, programBytes, cpuSlowdown = 1, network = true }) {
    const where = [network ? '"Fast 4G"' : 'the plain network', cpuSlowdown > 1 ? `a CPU ${cpuSlowdown}x slower` : '']
        .filter(Boolean).join(' with ');
    return `on ${where}: link opened -> welcome page ${welcomeMs} ms, "Voir la carte" -> menu shown ` +
        `${menuMs} ms, link -> menu ${welcomeMs + menuMs} ms, the guest's reading aside; ` +
        `${(programBytes / 1e6).toFixed(2)} MB of the program's files as served`;
}

module.exports = { throttledStart, describeThrottledStart };
