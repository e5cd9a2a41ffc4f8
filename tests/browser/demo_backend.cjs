// A demo back-end of the browser test's own, serving the built web program on a free port of
// 127.0.0.1, with a database from the seed in `folder` (never the user's): as
// run_browser_test.sh starts its own, for the test's parts that write where another part reads.
'use strict';

const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');

// Starts it; resolves to { origin, stop } once it says where it listens, its output in
// `folder`/demo.log.
async function startDemo(folder) {
    fs.mkdirSync(folder, { recursive: true });
    const logFile = path.join(folder, 'demo.log');
    const log = fs.openSync(logFile, 'w');
    const demo = spawn(process.env.TAVIK_DEMO_BACKEND, [
        '--port', '0',
        '--web-root', process.env.TAVIK_WEB_ROOT,
        '--receipts', path.join(folder, 'receipts'),
        '--database', path.join(folder, 'demo.sqlite'),
        '--reset',
    ], { stdio: ['ignore', log, log] });
    fs.closeSync(log);
    const exited = new Promise((resolve) => demo.once('exit', resolve));
    const stop = async () => {
        if (demo.exitCode === null && demo.signalCode === null) {
            demo.kill();
        }
        await exited;
    };
    const end = Date.now() + 10000;
    for (;;) {
        const said = fs.readFileSync(logFile, 'utf8').match(/^tavik-demo-backend listening on (\S+)$/m);
        if (said) {
            return { origin: said[1].replace(/\/api$/, ''), stop };
        }
        if (demo.exitCode !== null || demo.signalCode !== null || Date.now() > end) {
            await stop();
            throw new Error(`the demo back-end in ${folder} did not start: ${fs.readFileSync(logFile, 'utf8').slice(-2000)}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

module.exports = { startDemo };
