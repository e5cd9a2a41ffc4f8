// Drives the guests' web program in Chromium at phone size, as a guest does: mouse clicks where
// the program shows its controls and keys typed, on the page's canvas. The page cannot be read
// from outside, so the program answers `window.tavikFind(text)` with the box of the visible
// widget of that object name, shown text or property ("name=value"). Every step leaves a
// screenshot in TAVIK_SHOTS.
//
// A table's guest joins table 4 from its QR code, adds a product and a menu with its choices, sends
// them to the kitchen (the kitchen's replay, as the staff's display reads it, holds them), pays a
// share with a tip on the demo's stand-in hosted page, comes back to the result and downloads the
// share's invoice; then a guest books a table of the bistro with a card hold, under a name in
// Chinese and Cyrillic letters drawn as typed, and booking that slot again gets the same booking
// back, said to be the one made before, with no second card page. A guest of the same table on a phone (touch and a mobile viewport)
// then swipes with a finger, case by case: the catalogue (no sheet opens), the chips row to its
// last chip, the set-menu sheet to "Ajouter au panier" (a finger stopping its glide opens no dish),
// a cart and a bill of more than five lines to their last line, ticks a line of the bill around its
// check box, taps each control of the bill once with a thumb's drift (each acts on that one tap),
// pays with nothing ticked (told why at once, no tip sheet, no spinner), goes back with a sheet
// open (the sheet closes, the page stays) and zooms the page with two fingers. Where the desktop plays an
// animation (the joining check, the tip sheet, the payment's result), the page shows its frames. A
// Japanese and a Chinese guest then see their texts, the menu in their language, the language names
// and the flags drawn with glyphs, not empty boxes, and text that comes without key codes (an input
// method's, a compose key's) reaches the search field. Last, a browser without WebGL gets the
// page's French message.
//
// These visits run in lanes at the same time (`lanes` below), each against a demo back-end of its
// own; the two starts on a throttled network are timed after them, alone.
'use strict';

const fs = require('fs');
const path = require('path');
const { chromium } = require(path.join(process.env.TAVIK_NODE_MODULES, 'playwright-core'));
const { shareChanged, shareOffGround } = require(path.join(__dirname, 'png_pixels.cjs'));
const { throttledStart, describeThrottledStart } = require(path.join(__dirname, 'throttled_start.cjs'));
const { startDemo } = require(path.join(__dirname, 'demo_backend.cjs'));
const { fork } = require('child_process');

const origin = process.env.TAVIK_ORIGIN;
const shots = process.env.TAVIK_SHOTS;
// The seed's table 4: an order already open, shared by two guests and the staff.
const kTable4Token = '5824fcca6da0a5c95d084d07';
const kStepTimeout = 20000;

let shotNumber = 0;
let page;
// The phone run taps with a finger where the desktop run clicks.
let touch = false;

function fail(message) {
    throw new Error(message);
}

async function shot(name) {
    shotNumber += 1;
    const file = path.join(shots, `${String(shotNumber).padStart(2, '0')}-${name}.png`);
    await page.screenshot({ path: file });
    return file;
}

async function route() {
    return page.evaluate(() => window.location.pathname + window.location.search);
}

// The box of what the program shows under `text`, or null.
async function box(text) {
    return page.evaluate((t) => (typeof window.tavikFind === 'function' ? window.tavikFind(t) : null), text);
}

async function waitFor(what, probe, timeout = kStepTimeout, quiet = false) {
    const end = Date.now() + timeout;
    for (;;) {
        const value = await probe();
        if (value) {
            return value;
        }
        if (Date.now() > end) {
            if (!quiet) {
                await shot(`failed-${what.replace(/[^A-Za-z0-9]+/g, '-')}`);
            }
            fail(`${what}: not shown within ${timeout} ms (at ${await route()})`);
        }
        await page.waitForTimeout(100);
    }
}

async function shown(text, timeout) {
    return waitFor(`"${text}"`, () => box(text), timeout);
}

async function clickAt(x, y) {
    if (touch) {
        await page.touchscreen.tap(Math.round(x), Math.round(y));
    } else {
        await page.mouse.click(Math.round(x), Math.round(y));
    }
}

// Every widget of that object name, even scrolled out of its view, top first.
async function allBoxes(name) {
    const boxes = await page.evaluate((n) => (typeof window.tavikFindAll === 'function' ? window.tavikFindAll(n) : []), name);
    return boxes.sort((a, b) => a.y - b.y);
}

// The lowest widget of that object name, or null.
async function lastBox(name) {
    const boxes = await allBoxes(name);
    return boxes.length ? boxes[boxes.length - 1] : null;
}

// Waits `ms`, and two frames more of the page's: a page whose processor is kept busy draws late,
// and what is read twice between the same two frames has not been seen to move or to stay.
async function afterFrames(ms) {
    await page.waitForTimeout(ms);
    await page.evaluate(() => new Promise((resolve) => {
        // A page that draws no frame (hidden) is not waited for long.
        setTimeout(resolve, 1000);
        requestAnimationFrame(() => requestAnimationFrame(resolve));
    }));
}

// The box of `text` once it has come to rest: the same on two readings in a row, a frame or more
// apart (a sheet that opens slides in, a list flung by a finger glides on).
async function restingBox(text, timeout, key = (b) => `${b.x},${b.y},${b.w},${b.h},${b.scroll}`) {
    let last = await shown(text, timeout);
    for (let reading = 0; reading < 25; reading += 1) {
        await afterFrames(70);
        const now = await shown(text, timeout);
        if (key(now) === key(last)) {
            return now;
        }
        last = now;
    }
    return last;
}

// A finger laid on `from`, drawn to `to` over about a fifth of a second, then lifted; the fling
// it starts has settled when this returns (the view `area` has stopped moving, when given), unless
// `settle` is false: then it returns as the finger lifts.
async function swipe(from, to, steps = 12, area = null, settle = true) {
    const cdp = await page.context().newCDPSession(page);
    const point = (t) => ({ x: Math.round(from.x + (to.x - from.x) * t), y: Math.round(from.y + (to.y - from.y) * t) });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(0)] });
    for (let step = 1; step <= steps; step += 1) {
        await page.waitForTimeout(16);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point(step / steps)] });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
    if (!settle) {
        return;
    }
    if (area) {
        await page.waitForTimeout(100);
        await restingBox(area);
    } else {
        await page.waitForTimeout(900);
    }
}

// A finger laid on `at` and lifted at once, where it lay.
async function fingerTap(at) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await page.waitForTimeout(60);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
}

// A thumb's tap on `at`: laid down, drifting a few pixels over a tenth of a second, lifted where it
// drifted to (as a thumb taps, never quite still).
async function thumbTap(at) {
    const cdp = await page.context().newCDPSession(page);
    const point = (dx, dy) => ({ x: Math.round(at.x + dx), y: Math.round(at.y + dy) });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(0, 0)] });
    for (const [dx, dy] of [[1, 2], [2, 4]]) {
        await page.waitForTimeout(35);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point(dx, dy)] });
    }
    await page.waitForTimeout(35);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
}

function wholeOnScreen(b) {
    return b && b.y >= 0 && b.y + b.h <= page.viewportSize().height && b.x >= 0 && b.x + b.w <= page.viewportSize().width;
}

// Swipes up the scrolling view `area` (or to the left, `sideways`) from its middle until `done`
// says so, or fails saying where each turn found the view. Over a view whose foot a bar covers
// (`under`, which takes the touches that start on it, its fade included), the finger goes where
// the view shows, above the bar.
async function swipeUntil(what, area, done, { sideways = false, under = null } = {}) {
    const turns = [];
    for (let turn = 0; turn < 14; turn += 1) {
        if (await done()) {
            return;
        }
        const view = await shown(area);
        const middle = { x: view.x + view.w / 2, y: view.y + view.h / 2 };
        let from = sideways ? { x: middle.x + Math.min(view.w * 0.35, 150), y: middle.y } : middle;
        let to = sideways ? { x: middle.x - Math.min(view.w * 0.35, 150), y: middle.y }
            : { x: middle.x, y: middle.y - Math.min(view.h * 0.4, 300) };
        const bar = under && (await box(under));
        if (bar && !sideways) {
            // Up from just above the bar, over most of what the view shows.
            const shows = Math.min(view.y + view.h, bar.y) - view.y;
            from = { x: middle.x, y: view.y + shows - 24 };
            to = { x: middle.x, y: from.y - Math.min(shows * 0.6, 300) };
        }
        await swipe(from, to, 12, area);
        const after = await box(area);
        turns.push(`${view.scroll}->${after && after.scroll} of ${after && after.scrollMax}`);
    }
    if (!(await done())) {
        await shot(`failed-swipe-${what.replace(/[^A-Za-z0-9]+/g, '-')}`);
        const bar = under && (await box(under));
        fail(`${what}: not reached by swiping (the view along its bar, turn by turn: ${turns.join(', ')}` +
            `${bar ? `; ${under} from ${bar.y}` : ''})`);
    }
}

// Swipes a scrolling view to its end: its last `line` shows whole on screen. The finger keeps
// above the bar laid over the view's foot, `under`.
async function swipeToEnd(what, area, line, { sideways = false, under = null } = {}) {
    const start = await shown(area);
    if (!(start.scrollMax > 0)) {
        fail(`${what}: the view holds it all without scrolling (${JSON.stringify(start)})`);
    }
    // The last line shows whole on the way (a bill may end with its totals below it).
    let seenLast = !line;
    await swipeUntil(what, area, async () => {
        seenLast = seenLast || wholeOnScreen(await lastBox(line));
        const b = await box(area);
        return b && b.scroll >= b.scrollMax && seenLast;
    }, { sideways, under });
}

// Clicks the middle of what shows `text`, once it shows.
async function click(text, timeout) {
    // A sheet or dialog that is opening still moves: click where it has come to rest.
    const b = await restingBox(text, timeout);
    await clickAt(b.x + b.w / 2, b.y + b.h / 2);
    return b;
}

// What the page says went wrong, in the test's output: its uncaught errors, and the program's
// warnings about what it could not fetch (an animation's frames, a font).
function reportPageFaults(watched) {
    watched.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    watched.on('console', (message) => {
        if (/unavailable|cannot be fetched|failed/i.test(message.text())) {
            console.log(`page says: ${message.text()}`);
        }
    });
    watched.on('requestfailed', (request) =>
        console.log(`request failed: ${new URL(request.url()).pathname}: ${request.failure()?.errorText}`));
}

// The animation of that object name is drawn where it shows: a fiftieth of its box at least stands
// out from its ground (the browser plays the frames its build drew; an animation drawn nowhere
// leaves its box all ground). An animation that plays once may be looked at only once it rests on
// its last frame, which holds less than the others: the tip sheet's paper plane is about a
// twenty-fifth of its box.
async function animationDrawn(name) {
    let share = 0;
    await waitFor(`the animation ${name} drawn`, async () => {
        const b = await box(name);
        if (!b) {
            return null;
        }
        const picture = await page.screenshot({ clip: { x: b.x, y: b.y, width: b.w, height: b.h } });
        share = shareOffGround(picture);
        return share >= 0.02 ? true : null;
    }, 8000);
    return share;
}

async function clickIfShown(text) {
    const b = await box(text);
    if (b) {
        await clickAt(b.x + b.w / 2, b.y + b.h / 2);
    }
    return !!b;
}

// Types as a French keyboard does: an accented letter is a key of its own. Playwright would insert
// a letter it has no US key for as bare text, with no key event, which a keyboard never sends.
async function typeKeys(value, delay) {
    for (const letter of value) {
        if (/^[\x20-\x7e]$/.test(letter)) {
            await page.keyboard.type(letter);
        } else {
            // The key event a French keyboard sends for its accented keys.
            const cdp = await page.context().newCDPSession(page);
            const key = { key: letter, text: letter, unmodifiedText: letter };
            await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
            await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: letter });
            await cdp.detach();
        }
        await page.waitForTimeout(delay);
    }
}

async function typeInto(text, value) {
    await click(text);
    await typeKeys(value, 20);
}

async function reach(prefix, timeout = kStepTimeout) {
    return waitFor(`the route ${prefix}`, async () => ((await route()).startsWith(prefix) ? true : null), timeout);
}

async function api(method, apiPath, body, token) {
    const headers = { 'Content-Type': 'application/json' };
    if (token) {
        headers.Authorization = `Bearer ${token}`;
    }
    const answer = await fetch(`${origin}/api${apiPath}`, {
        method,
        headers,
        body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await answer.text();
    if (!answer.ok) {
        fail(`${method} ${apiPath}: ${answer.status} ${text.slice(0, 300)}`);
    }
    return text ? JSON.parse(text) : null;
}

// The kitchen's lines as the staff's display replays them.
async function kitchenLines(token) {
    const replay = await api('POST', '/replay-ws/kds/replay', { channels: ['CUISINE', 'BAR'] }, token);
    return replay.batches.flatMap((batch) => batch.lignes || []);
}

// The add button painted over the bottom-right corner of a catalogue row's picture.
function addButtonOf(row) {
    const padding = 16;
    const picture = 90;
    const button = 36;
    return { x: row.x + row.w - padding - button / 2 + 6, y: row.y + padding + picture - 4 };
}

// The catalogue's row of `name`, alone on screen after a search for it.
async function searchRow(name) {
    // By its name: its hint is in the guest's language.
    const field = await shown('catalogueSearch');
    await clickAt(field.x + field.w / 2, field.y + field.h / 2);
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    await page.keyboard.type(name, { delay: 30 });
    // The search runs a moment after the last key (150 ms), then the rows hold still.
    await page.waitForTimeout(400);
    let found = '';
    await waitFor(`the rows found for ${name}`, async () => {
        const now = JSON.stringify(await allBoxes('catalogueProductRow'));
        const still = now === found;
        found = now;
        return still;
    });
    await shot(`search-${name.replace(/[^A-Za-z0-9]+/g, '-')}`);
    await shown('catalogueProductRow');
    // The row that shows the name: the search may list other dishes beside it.
    const label = await waitFor(`"${name}"`, () => box(name), 1500, true).catch(() => null);
    const rows = await allBoxes('catalogueProductRow');
    const named = label && rows.find((b) => label.y >= b.y && label.y < b.y + b.h);
    return named || shown('catalogueProductRow');
}

// Turns the wheel over the middle of the page until `text` shows.
// Until the control shows whole: a button half under the window's bottom edge takes no click at
// its middle.
async function wheelUntilShown(text) {
    const whole = (b) => b && b.y >= 0 && b.y + b.h <= page.viewportSize().height;
    for (let turn = 0; turn < 15 && !whole(await box(text)); turn += 1) {
        await page.mouse.move(195, 500);
        await page.mouse.wheel(0, 250);
        await page.waitForTimeout(300);
    }
    return shown(text);
}

// A choice of the menu sheet: its round button, at the right of the choice's card and level with
// the card's middle (the name itself opens the product's own sheet).
async function chooseInMenu(name) {
    // Where the name has come to rest: a tap on a row still gliding lands on another part of it.
    const label = await restingBox(name);
    await clickAt(390 - 54, label.y + label.h / 2 + 21);
    await page.waitForTimeout(400);
}

// The sheets that open the guest's place at the table, once one shows: "Suivant" on the session
// notice, the guest's name, the welcome with its "Fermer".
// With `drawn`, the name typed must show in the field with its glyphs (their face fetched as the
// guest types), not as boxes, before it is confirmed.
async function answerJoiningSheets(name, { drawn = false } = {}) {
    await waitFor('the joining sheets', async () =>
        (await box('joinOrderNext')) || (await box('Suivant')) || (await box('nomClientField')));
    let named = false;
    let quiet = 0;
    const end = Date.now() + kStepTimeout;
    // Done once nothing of the joining has shown for a second.
    while (quiet < 5) {
        if (Date.now() > end) {
            await shot('failed-joining');
            fail('the guest did not join the table');
        }
        await page.waitForTimeout(200);
        // By the buttons' names: the sheets speak the guest's language.
        if ((await clickIfShown('joinOrderNext')) || (await clickIfShown('Suivant'))) {
            quiet = 0;
            await page.waitForTimeout(500);
        } else if (!named && (await box('nomClientField'))) {
            named = true;
            quiet = 0;
            await page.waitForTimeout(500);
            await typeInto('nomClientField', name);
            if (drawn) {
                await waitFor(`"${name}" drawn in the field as typed`, async () => {
                    const left = await missingGlyphs();
                    return left && left.length === 0;
                }, 15000).catch(async () => fail(`"${name}" typed shows as boxes: ${(await missingGlyphs()).join(' | ')}`));
            }
            await shot('guest-name');
            await click('nomClientValidate');
            await page.waitForTimeout(500);
        } else if ((await box('joinOrderSuccessCheck')) && (await animationDrawn('joinOrderSuccessCheck')) &&
            (await shot('joined')) && ((await clickIfShown('joinOrderClose')) || (await clickIfShown('Fermer')))) {
            quiet = 0;
            await page.waitForTimeout(500);
        } else {
            quiet += 1;
        }
    }
}

// The catalogue's row of a product: by its id, or else the row the search for its name shows.
async function productRow(id, name) {
    const byId = await waitFor(`the row of ${id}`, () => box(`produitId=${id}`), 1500, true).catch(
        () => null);
    if (byId) {
        return byId;
    }
    return searchRow(name);
}

async function tableGuest(figures) {
    const staff = await api('POST', '/auth/login', { email: 'camille@bistrot-halles.fr', password: 'Halles2026!' });
    const before = (await kitchenLines(staff.access_token)).length;

    const opened = Date.now();
    await page.goto(`${origin}/client/redirection?token=${kTable4Token}`);
    await shown('Voir la carte', 30000);
    figures.welcomeMs = Date.now() - opened;
    await page.waitForTimeout(1000);
    await shot('welcome');
    await click('Voir la carte');
    const asked = Date.now();
    await reach('/client/catalogue');
    await shown('catalogueProductRow');
    figures.menuAfterClickMs = Date.now() - asked;
    announce('start taken');
    await shot('catalogue');

    // A plain product, found with the menu's search: the first one joins the table's order.
    const kir = await productRow('prod-kir', 'Kir');
    const add = addButtonOf(kir);
    await clickAt(add.x, add.y);
    await answerJoiningSheets('Inès');
    await shot('kir-added');

    // A menu with its choices: the express set, its main course and its hot drink.
    const formule = await productRow('menu-express', 'Formule express');
    const addMenu = addButtonOf(formule);
    await clickAt(addMenu.x, addMenu.y);
    await shown('Formule express');
    await page.waitForTimeout(800);
    await shot('menu-sheet');
    await chooseInMenu('Croque-monsieur');
    // The drinks lie under the fold: the wheel over the sheet brings them up.
    await wheelUntilShown('Thé Earl Grey');
    await chooseInMenu('Thé Earl Grey');
    await shot('menu-choices');
    await wheelUntilShown('menuSheetAddToCart');
    await click('menuSheetAddToCart');
    await waitFor('the menu sheet to close', async () => !(await box('menuSheetAddToCart')));
    await page.waitForTimeout(500);
    await shot('menu-added');

    // The cart, then the kitchen: only the guest's own lines.
    await click('catalogueMyCart');
    await reach('/client/panier');
    await page.waitForTimeout(800);
    await shot('cart');
    await click('panierSendToPrep');
    await click('Seulement mes articles');
    await shown('Succès');
    await shot('sent');
    const sent = await waitFor('the kitchen to get the lines', async () => {
        const lines = await kitchenLines(staff.access_token);
        return lines.length > before ? lines : null;
    });
    figures.kitchenLines = sent.length - before;

    // The bill: the guest's lines, a tip, the stand-in hosted page, and back.
    await page.goto(`${origin}/client/addition`);
    await reach('/client/addition');
    await page.waitForTimeout(1000);
    await shot('bill');
    await click('Mes articles');
    await click('additionPay');
    await animationDrawn('pourboiresAnimation');
    await shot('tip-sheet');
    await click('pourboirePercent10');
    await click('pourboirePay');
    await page.waitForURL(/demo-bill-checkout/, { timeout: kStepTimeout });
    await shot('hosted-page');
    await page.getByText('Payer', { exact: true }).click();
    await page.waitForURL(/payment_status=success/, { timeout: kStepTimeout });
    await shown('Votre paiement a bien été validé !', 30000);
    await animationDrawn('processPaymentAnimation');
    await shot('paid');

    // Back over the receipt opened on the result closes the receipt, and the result stays: the
    // entry behind the return is the hosted page's, which back must not go to.
    await click('processPaymentTicket');
    await shown('mesTicketsSheet');
    await page.waitForTimeout(600);
    await page.goBack();
    await waitFor('back to close the receipt', async () => !(await box('mesTicketsSheet')), 8000);
    await page.waitForTimeout(500);
    if (/demo-bill-checkout/.test(page.url()) || !(await box('processPaymentMsgSheet'))) {
        fail(`back over the receipt left the result (${page.url()})`);
    }
    await shot('paid-back-over-receipt');

    // The invoice of the payment, asked from the result: made out to the guest, generated, and
    // handed over as a browser hands a file over, the PDF downloaded under its number.
    await click('processPaymentInvoice');
    await shown('requestInvoiceSheet');
    await page.waitForTimeout(600);
    for (const [field, value] of [['invoiceNom', 'Inès Martin'], ['invoiceAdresse', '12 rue des Halles'],
        ['invoiceCp', '75001'], ['invoiceVille', 'Paris'], ['invoiceEmail', 'ines@example.fr']]) {
        await wheelUntilShown(field);
        await typeInto(field, value);
    }
    await wheelUntilShown('invoiceGenerate');
    await shot('invoice-filled');
    const downloading = page.waitForEvent('download', { timeout: kStepTimeout });
    await click('invoiceGenerate');
    const invoice = await downloading;
    const saved = await invoice.path();
    const head = saved ? fs.readFileSync(saved).subarray(0, 5).toString('latin1') : '';
    if (!/\.pdf$/.test(invoice.suggestedFilename()) || head !== '%PDF-') {
        fail(`the invoice came as "${invoice.suggestedFilename()}", starting "${head}"`);
    }
    await shown('Facture générée');
    await shot('invoice-downloaded');
}

// Tomorrow in the day picker: its calendar shows six weeks, Monday first, under a row of weekday
// names, with at least one day of the month before (as Qt's calendar lays out its days).
async function chooseTomorrow() {
    await click('reservationDatePicker');
    await shown('dayPickerCalendar');
    await page.waitForTimeout(500);
    const today = new Date();
    // Tomorrow, or Monday when tomorrow is a Sunday: the bistro serves no evening then.
    const tomorrow = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 1);
    if (tomorrow.getDay() === 0) {
        tomorrow.setDate(tomorrow.getDate() + 1);
    }
    if (tomorrow.getMonth() !== today.getMonth()) {
        await click('dayPickerNext');
        await page.waitForTimeout(300);
    }
    const first = new Date(tomorrow.getFullYear(), tomorrow.getMonth(), 1);
    let firstColumn = (first.getDay() + 6) % 7;
    if (firstColumn < 1) {
        firstColumn += 7;
    }
    const index = firstColumn + tomorrow.getDate() - 1;
    const days = (await box('qt_calendar_calendarview')) || (await shown('dayPickerCalendar'));
    const cellW = days.w / 7;
    const cellH = days.h / 7;
    await clickAt(days.x + (index % 7 + 0.5) * cellW, days.y + (Math.floor(index / 7) + 1.5) * cellH);
    await page.waitForTimeout(300);
    await shot('booking-day');
    await click('OK');
    await waitFor('the day picker to close', async () => !(await box('dayPickerCalendar')));
}

// The booking's guest gives a name in two scripts the shipped faces do not hold.
const kBookingName = '王芳 Мария';

// Books the bistro for 4 tomorrow at 19:30 as that guest, up to the tap on "Confirmer"; the name
// typed is drawn in its field, not as boxes.
async function bookTheBistro() {
    await page.goto(`${origin}/client/reservation`);
    await reach('/client/reservation');
    await shown('restoReservableCard', 30000);
    await page.waitForTimeout(500);
    await shot('booking-list');
    // The bistro's card, by its name when the program shows it as a text, else the first card.
    if (!(await clickIfShown('Le Bistrot des Halles'))) {
        await click('restoReservableCard');
    }
    await reach('/client/reservation/resto-bistrot-halles');
    await shown('partySizePlus');
    await click('partySizePlus');
    await click('partySizePlus');
    await shown('4 couverts');
    await shot('booking-party');
    await chooseTomorrow();
    await click('Voir les créneaux');
    await click('19:30');
    await shown('customerName');
    await typeInto('customerName', kBookingName);
    await typeInto('customerPhone', '06 12 34 56 78');
    await typeInto('customerEmail', 'wang.fang@example.cn');
    await waitFor(`"${kBookingName}" drawn without boxes`, async () => {
        const left = await missingGlyphs();
        return left && left.length === 0;
    }, 15000).catch(async () => fail(`the booking's name drawn as empty boxes: ${(await missingGlyphs()).join(' | ')}`));
    await shot('booking-contact');
    await click('Continuer');
    await shown('Empreinte bancaire');
    await wheelUntilShown('reservation-hold-consent-checkbox');
    await click('reservation-hold-consent-checkbox');
    await shot('booking-hold');
    await wheelUntilShown('reservationConfirm');
    await click('reservationConfirm');
}

async function bookingGuest() {
    await bookTheBistro();
    await page.waitForURL(/demo-checkout/, { timeout: kStepTimeout });
    await shot('booking-hosted-page');
    await page.getByText('Payer', { exact: true }).click();
    await page.waitForURL(/hold_status=success/, { timeout: kStepTimeout });
    await shown('Réservation confirmée !', 30000);
    await page.waitForTimeout(500);
    await shot('booking-confirmed');

    // The same guest books the same slot again: that booking comes back, with no card page, and
    // the page says it is the one made before.
    const hostedPages = [];
    const watch = (frame) => {
        if (frame === page.mainFrame() && /demo-checkout/.test(frame.url())) {
            hostedPages.push(frame.url());
        }
    };
    page.on('framenavigated', watch);
    await bookTheBistro();
    await shown('Réservation confirmée !', 30000);
    await reach('/client/reservation/confirmation/resa-');
    await shown('Réservation déjà enregistrée');
    page.off('framenavigated', watch);
    await page.waitForTimeout(500);
    await shot('booking-again-confirmed');
    if (hostedPages.length) {
        fail(`booking the held slot again opened a card page (${hostedPages[0]})`);
    }
}

// Opens the page at `route` from the address bar, once `what` shows on it and it has settled.
async function openAt(route, what, settle) {
    await page.goto(`${origin}${route}`);
    await reach(route);
    await shown(what);
    await page.waitForTimeout(settle);
}

// A check box of the bill's lines in the upper half of the bill's `list`, `margin` pixels within
// it, once the list and the box have come to rest; null when none shows there. (A list bouncing
// back at its end moves its lines while its bar stays put: the box's own place is read until two
// readings agree.)
async function restingLineCheck(list, margin) {
    await restingBox('additionList');
    const inView = async () => (await allBoxes('additionLineCheck')).find(
        (b) => b.y - margin >= list.y && b.y + b.h + margin <= list.y + list.h / 2);
    let check = await inView();
    for (let reading = 0; reading < 25; reading += 1) {
        await afterFrames(70);
        const now = await inView();
        if (check ? now && now.x === check.x && now.y === check.y : !now) {
            break;
        }
        check = now;
    }
    return check;
}

// The sheets a product's or a set menu's tap opens: none may be open.
async function noSheetOpen() {
    return !(await box('productSheetScroll')) && !(await box('menuSheetScroll'));
}

// The phone run's cases through the lists, from the catalogue of table 4 where the phone's guest
// sits, one after the other: the catalogue, its chips, the set menu (added), the cart and the bill
// swiped to their ends, then on that bill a line's check box and the tip's field.
const phoneListCases = [
    {
        name: 'a swipe on the catalogue opens no sheet',
        run: async () => {
            const list = await shown('catalogueList');
            // Laid on a dish in the lower half of the list, drawn up: the list moves, nothing opens.
            const from = { x: list.x + list.w / 3, y: list.y + list.h * 0.75 };
            await swipe(from, { x: from.x, y: from.y - list.h / 2 }, 12, 'catalogueList');
            // Time enough for a sheet the swipe would have opened to show.
            await page.waitForTimeout(500);
            await shot('phone-catalogue-swiped');
            if (!(await noSheetOpen())) {
                fail('a swipe over the dishes opened a sheet');
            }
            const after = await shown('catalogueList');
            if (!(after.scroll > list.scroll)) {
                fail(`the catalogue did not move under the finger (${list.scroll} -> ${after.scroll})`);
            }
        },
    },
    {
        name: 'the chips row to its last chip',
        run: async () => {
            await swipeToEnd('the chips row', 'catalogueChips', null, { sideways: true });
            await shot('phone-chips-end');
            if (!(await noSheetOpen())) {
                fail('a swipe over the chips opened a sheet');
            }
        },
    },
    {
        name: 'the set-menu sheet until "Ajouter au panier" shows and is tapped',
        run: async () => {
            const formule = await productRow('menu-express', 'Formule express');
            const add = addButtonOf(formule);
            await clickAt(add.x, add.y);
            await shown('Formule express');
            await page.waitForTimeout(800);
            await chooseInMenu('Croque-monsieur');
            // A thumb flings the list and lays itself on a dish as it glides, to stop it there:
            // the list stops, and no dish opens under the finger. It comes down while the list is
            // seen to glide (some eight pixels in the last twelfth of a second, a glide no eye
            // takes for still); a fling that left the list still by then, or took it to its end,
            // is flung again the other way.
            const list = await shown('menuSheetScroll');
            let glided = null;
            for (let fling = 0; fling < 4 && glided === null; fling += 1) {
                const at = await box('menuSheetScroll');
                const up = at.scroll < at.scrollMax / 2;
                const from = { x: list.x + list.w / 3, y: list.y + list.h * (up ? 0.7 : 0.3) };
                await swipe(from, { x: from.x, y: from.y + list.h * (up ? -0.4 : 0.4) }, 6, null, false);
                const lifted = (await box('menuSheetScroll')).scroll;
                await page.waitForTimeout(80);
                const now = (await box('menuSheetScroll')).scroll;
                if (Math.abs(now - lifted) >= 8) {
                    await fingerTap({ x: Math.round(from.x), y: Math.round(list.y + list.h / 2) });
                    glided = Math.abs(now - lifted);
                } else {
                    await restingBox('menuSheetScroll');
                }
            }
            await page.waitForTimeout(700);
            await shot('phone-menu-sheet-glide-stopped');
            if (glided === null) {
                fail('four flings of the set menu left it still within a twelfth of a second');
            }
            console.log(`phone: the set menu glided ${glided} px in the twelfth of a second before the finger came down`);
            if (await box('productSheetScroll')) {
                fail('the finger that stopped the gliding set menu opened a dish');
            }
            await swipeUntil('the hot drinks', 'menuSheetScroll', async () => wholeOnScreen(await box('Thé Earl Grey')));
            await chooseInMenu('Thé Earl Grey');
            await swipeUntil('"Ajouter au panier"', 'menuSheetScroll', async () => wholeOnScreen(await box('menuSheetAddToCart')));
            await shot('phone-menu-sheet-end');
            await click('menuSheetAddToCart');
            await waitFor('the menu sheet to close', async () => !(await box('menuSheetAddToCart')));
        },
    },
    {
        name: 'a cart of more than five lines to its last line',
        run: async () => {
            // Four drinks more beside the kir and the set menu.
            // From the top of the menu, where the hot drinks show.
            await openAt('/client/catalogue', 'catalogueProductRow', 800);
            // The four drinks on top of the list (the rows draw their names themselves).
            const list = await shown('catalogueList');
            const drinks = (await allBoxes('catalogueProductRow'))
                .filter((b) => b.y >= list.y && addButtonOf(b).y + 20 < page.viewportSize().height - 70)
                .slice(0, 4);
            if (drinks.length < 4) {
                fail(`four drinks do not show on top of the menu (${drinks.length})`);
            }
            for (const row of drinks) {
                const add = addButtonOf(row);
                await clickAt(add.x, add.y);
                await page.waitForTimeout(700);
            }
            await click('catalogueMyCart');
            await reach('/client/panier');
            await page.waitForTimeout(800);
            await swipeToEnd('the cart', 'panierList', 'panierLineCard', { under: 'panierCtaBar' });
            await shot('phone-cart-end');
        },
    },
    {
        name: 'a bill of more than five lines to its last line',
        run: async () => {
            await openAt('/client/addition', 'additionList', 1000);
            await swipeToEnd('the bill', 'additionList', 'additionLineTile', { under: 'additionPanel' });
            await shot('phone-bill-end');
        },
    },
    {
        name: 'a line of the bill ticks under a thumb around its check box',
        run: async () => {
            // A check box of the bill whole on screen with the place around it, drawn 24 pixels wide:
            // a thumb at a corner of its 44-pixel place ticks the line, at the other corner unticks it.
            // Back up the bill from its end, finger drawn down, until one shows in the upper half of
            // the list, well above the bill's panel.
            // The thumb aims where the box has come to rest: the bill swiped to its end may still be
            // bouncing back from past it.
            const list = await shown('additionList');
            let check = await restingLineCheck(list, 22);
            for (let turn = 0; turn < 8 && !check; turn += 1) {
                const middle = { x: list.x + list.w / 2, y: list.y + list.h / 2 };
                await swipe({ x: middle.x, y: middle.y - 150 }, { x: middle.x, y: middle.y + 150 }, 12, 'additionList');
                check = await restingLineCheck(list, 22);
            }
            if (!check || check.w !== 24) {
                fail(`no check box of 24 pixels whole on screen (${JSON.stringify(check)})`);
            }
            const middle = { x: check.x + check.w / 2, y: check.y + check.h / 2 };
            const picture = () => page.screenshot({ clip: { x: check.x, y: check.y, width: check.w, height: check.h } });
            const before = await picture();
            for (const corner of [{ x: -21, y: -21 }, { x: 21, y: 21 }]) {
                const was = await picture();
                await clickAt(middle.x + corner.x, middle.y + corner.y);
                // Ticked, the box fills with the theme's colour; unticked, it empties again.
                await waitFor('the line to change its tick', async () => shareChanged(was, await picture()) > 0.4, 3000);
            }
            await shot('phone-bill-ticked');
            if (shareChanged(before, await picture()) > 0.05) {
                fail('two taps did not bring the line back as it was');
            }
        },
    },
    {
        name: 'the free tip amount stays in view above the on-screen keyboard',
        run: async () => {
            await click('Tout payer');
            await click('additionPay');
            await click('pourboireFree');
            await click('setPourboireMontantField');
            // The keyboard takes the bottom of the screen: the page keeps what is left.
            const keyboard = 330;
            await page.setViewportSize({ width: 390, height: 844 - keyboard });
            await page.waitForTimeout(1200);
            await shot('phone-tip-keyboard');
            const field = await shown('setPourboireMontantField');
            const shownWhole = field.y >= 0 && field.y + field.h <= 844 - keyboard;
            await page.setViewportSize({ width: 390, height: 844 });
            if (!shownWhole) {
                fail(`the field lies under the keyboard (${JSON.stringify(field)})`);
            }
        },
    },
];

// The phone run's other cases, each from a page it opens itself: the call sheet above the
// keyboard, the menu held sideways, the bill's controls each on one tap, a payment of nothing, back
// from the loyalty sign-in and with a sheet open, and a pinch.
const phonePageCases = [
    {
        name: 'the call sheet keeps its buttons above the on-screen keyboard',
        run: async () => {
            await openAt('/client/addition', 'additionList', 1000);
            await click('additionCallServer');
            await shown('askHelpOther');
            await page.waitForTimeout(800);
            await click('askHelpOther');
            const keyboard = 330;
            await page.setViewportSize({ width: 390, height: 844 - keyboard });
            await page.waitForTimeout(1200);
            await shot('phone-call-sheet-keyboard');
            const left = 844 - keyboard;
            const whole = (b) => b && b.y >= 0 && b.y + b.h <= left;
            const parts = {};
            for (const name of ['askHelpOther', 'requestCancel', 'requestConfirm']) {
                parts[name] = await box(name);
            }
            await page.setViewportSize({ width: 390, height: 844 });
            const hidden = Object.entries(parts).filter(([, b]) => !whole(b));
            if (hidden.length) {
                fail(`under the keyboard: ${JSON.stringify(hidden)}`);
            }
            // A reason typed in "Autre" chooses it: the call goes, and the sheet says it went.
            await page.keyboard.type('Une chaise haute', { delay: 20 });
            await page.waitForTimeout(300);
            await click('requestConfirm');
            await shown('requestSentMessage', 8000);
            await shot('phone-call-sent');
            await click('requestClose');
            await waitFor('the call sheet to close', async () => !(await box('askHelpOther')), 5000);
        },
    },
    {
        name: 'sideways the menu keeps most of the height for its list',
        run: async () => {
            await openAt('/client/catalogue', 'catalogueProductRow', 800);
            await page.setViewportSize({ width: 844, height: 390 });
            await page.waitForTimeout(1200);
            const list = await shown('catalogueList');
            const title = await box('catalogueTitle');
            // Drawn up from above the cart's bar, which takes the touches that start on it.
            await swipe({ x: 300, y: 260 }, { x: 300, y: 40 }, 12, 'catalogueList');
            await page.waitForTimeout(600);
            await shot('phone-sideways-menu');
            const after = await box('catalogueTitle');
            await page.setViewportSize({ width: 390, height: 844 });
            await page.waitForTimeout(800);
            console.log(`phone: sideways the list takes ${list.h} of 390 px`);
            if (list.h < 390 * 0.9) {
                fail(`the list keeps ${list.h} px of 390`);
            }
            if (!title || (after && after.y + after.h > 0)) {
                fail(`the title did not scroll away (${JSON.stringify(title)} -> ${JSON.stringify(after)})`);
            }
        },
    },
    {
        name: 'every control of the bill acts on one thumb tap',
        run: async () => {
            // Each control once, with a thumb's drift, the list swiped just before as a guest
            // looks for a line: each tap does what it says the first time.
            const centre = (b) => ({ x: b.x + b.w / 2, y: b.y + b.h / 2 });
            const payReads = (amount) => async () => (await page.evaluate(() => window.tavikShownTexts()))
                .some((text) => text.startsWith('Payer en ligne') && (amount === null || text.endsWith(amount)));
            const tapOnce = async (what, target, done) => {
                await thumbTap(centre(target));
                await waitFor(`one tap on ${what}`, done, 3000);
                await page.waitForTimeout(300);
            };
            await openAt('/client/addition', 'additionList', 1000);
            const list = await shown('additionList');
            const middle = { x: list.x + list.w / 2, y: list.y + list.h / 2 };
            await swipe({ x: middle.x, y: middle.y + 120 }, { x: middle.x, y: middle.y - 120 }, 12, 'additionList');
            await swipe({ x: middle.x, y: middle.y - 120 }, { x: middle.x, y: middle.y + 120 }, 12, 'additionList');
            // A thumb aims at a check box where it shows once the list has come to rest: read
            // while the list still glides, its place would be another line's by the time of the tap.
            const restingCheck = async () => (await restingLineCheck(list, 20)) || fail('no check box of the bill on screen');
            await restingCheck();
            const nothing = payReads(' 0,00 €');
            const something = async () => (await payReads(null)()) && !(await nothing());
            await tapOnce('"Tout payer"', await shown('Tout payer'), something);
            await tapOnce('"Aucun"', await shown('Aucun'), nothing);
            await tapOnce('a line\'s check box', await restingCheck(), something);
            await tapOnce('"Payer en ligne"', await shown('additionPay'), () => box('pourboirePay'));
            await tapOnce('"Annuler" of the tip sheet', await shown('Annuler'), async () => !(await box('pourboirePay')));
            await tapOnce('"Aucun"', await shown('Aucun'), nothing);
            await tapOnce('"Mes articles"', await shown('Mes articles'), something);
            await shot('phone-bill-one-tap-each');
        },
    },
    {
        name: 'a payment of nothing ticked says why at once, without a tip sheet or a spinner',
        run: async () => {
            await openAt('/client/addition', 'additionList', 1000);
            await click('Aucun');
            await click('additionPay');
            const why = 'Cochez au moins un article à payer.';
            await shown(why);
            await page.waitForTimeout(500);
            if ((await box('pourboirePay')) || (await box('processPaymentMsgSheet'))) {
                fail('a payment of nothing ticked opened the tip sheet or its progress');
            }
            await shot('phone-pay-nothing');
            await click('Fermer');
            await waitFor('the error and its progress to close',
                async () => !(await box(why)) && !(await box('processPaymentMsgSheet')), 5000);
        },
    },
    {
        name: 'back from the loyalty sign-in returns to the menu',
        run: async () => {
            await openAt('/client/catalogue', 'catalogueProductRow', 800);
            await click('clientWebMoreOptions');
            await click('Me connecter / Points fidélité');
            // The account sends a guest not signed in to the sign-in, in its place.
            await reach('/client/fidelite/connexion');
            await page.waitForTimeout(800);
            await shot('phone-loyalty-sign-in');
            await page.goBack();
            await waitFor('back on the menu', async () => (await route()).startsWith('/client/catalogue'), 8000);
            await shown('catalogueProductRow');
        },
    },
    {
        name: 'back with a sheet open closes the sheet and stays on the page',
        run: async () => {
            // The catalogue reached inside the program, from the cart: back has a page of its own
            // to go to, as for a guest who has gone from page to page.
            await openAt('/client/panier', 'panierBack', 800);
            await click('panierBack');
            await reach('/client/catalogue');
            await shown('catalogueProductRow');
            await page.waitForTimeout(800);
            const kir = await productRow('prod-kir', 'Kir');
            await clickAt(kir.x + kir.w / 3, kir.y + kir.h / 2);
            await waitFor('the dish\'s sheet', async () => !(await noSheetOpen()));
            await page.waitForTimeout(600);
            await page.evaluate(() => window.history.back());
            await waitFor('back to close the sheet', noSheetOpen, 5000);
            await page.waitForTimeout(500);
            await shot('phone-back-closes-sheet');
            if ((await route()) !== '/client/catalogue') {
                fail(`back left the page for ${await route()}`);
            }
            await shown('catalogueProductRow');
        },
    },
    {
        name: 'two fingers spread zoom the page',
        run: async () => {
            const cdp = await page.context().newCDPSession(page);
            const fingers = (apart) => [
                { x: 195 - apart, y: 420, id: 1 },
                { x: 195 + apart, y: 420, id: 2 },
            ];
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(30) });
            for (let step = 1; step <= 15; step += 1) {
                await page.waitForTimeout(16);
                await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(30 + step * 10) });
            }
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
            await cdp.detach();
            const scale = await waitFor('the page to zoom', async () => {
                const now = await page.evaluate(() => window.visualViewport.scale);
                return now > 1.2 ? now : null;
            }, 3000);
            await shot('phone-zoomed');
            console.log(`phone: two fingers zoomed the page to ${scale.toFixed(2)}`);
            if (!(await noSheetOpen())) {
                fail('the two fingers opened a sheet');
            }
        },
    },
];

// A guest of table 4 on a phone: joins with a kir, then each of `cases` swipes as a thumb does.
async function phoneGuest(browser, cases) {
    const context = await browser.newContext({
        viewport: { width: 390, height: 844 },
        hasTouch: true,
        isMobile: true,
        locale: 'fr-FR',
    });
    page = await context.newPage();
    reportPageFaults(page);
    touch = true;
    try {
        await page.goto(`${origin}/client/redirection?token=${kTable4Token}`);
        await click('Voir la carte', 30000);
        await reach('/client/catalogue');
        await shown('catalogueProductRow');
        const kir = await productRow('prod-kir', 'Kir');
        const add = addButtonOf(kir);
        await clickAt(add.x, add.y);
        await answerJoiningSheets('Noé');

        // Back to the top of the menu, its search emptied.
        await page.goto(`${origin}/client/catalogue`);
        await reach('/client/catalogue');
        await shown('catalogueProductRow');
        await page.waitForTimeout(800);
        await eachPassing('the phone run', cases.map(({ name, run }) => [`phone: ${name}`, run]));
    } finally {
        touch = false;
        await context.close();
    }
}

// The texts of a language, as the program reads them (its own and the added ones).
function languageTexts(code) {
    const folder = path.join(__dirname, '..', '..', 'resources', 'l10n');
    const texts = {};
    for (const name of [`${code}.json`, `${code}.added.json`]) {
        const file = path.join(folder, name);
        if (fs.existsSync(file)) {
            Object.assign(texts, JSON.parse(fs.readFileSync(file, 'utf8')));
        }
    }
    return texts;
}

// What the pixels of a part of the screen hold: how many are coloured (a flag, unlike an empty
// box drawn in the text's grey), and how many differ from those of `other` (a picture of the same
// part as a PNG), the fewest over shifts of up to 3 pixels each way (a text laid out again moves
// by a pixel or two), read by the browser's own image decoder.
async function pixelsOf(picture, other) {
    return page.evaluate(async ([one, two]) => {
        const read = async (data) => {
            const image = new Image();
            image.src = `data:image/png;base64,${data}`;
            await image.decode();
            const canvas = document.createElement('canvas');
            canvas.width = image.width;
            canvas.height = image.height;
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            return { w: image.width, h: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
        };
        const a = await read(one);
        let coloured = 0;
        for (let i = 0; i < a.data.length; i += 4) {
            const [r, g, b] = [a.data[i], a.data[i + 1], a.data[i + 2]];
            if (Math.max(r, g, b) - Math.min(r, g, b) > 90) {
                coloured += 1;
            }
        }
        let differing = null;
        if (two) {
            const b = await read(two);
            const reach = 3;
            for (let dy = -reach; dy <= reach; dy += 1) {
                for (let dx = -reach; dx <= reach; dx += 1) {
                    let count = 0;
                    for (let y = reach; y < a.h - reach; y += 1) {
                        for (let x = reach; x < a.w - reach; x += 1) {
                            const i = (y * a.w + x) * 4;
                            const j = ((y + dy) * b.w + (x + dx)) * 4;
                            if (Math.abs(a.data[i] - b.data[j]) + Math.abs(a.data[i + 1] - b.data[j + 1]) +
                                Math.abs(a.data[i + 2] - b.data[j + 2]) > 60) {
                                count += 1;
                            }
                        }
                    }
                    differing = differing === null ? count : Math.min(differing, count);
                }
            }
        }
        return { pixels: a.w * a.h, coloured, differing };
    }, [picture.toString('base64'), other ? other.toString('base64') : null]);
}

async function missingGlyphs() {
    return page.evaluate(() => (typeof window.tavikMissingGlyphs === 'function' ? window.tavikMissingGlyphs() : null));
}

// A phone's browser (touch, a mobile viewport) whose guest chose `code` on an earlier visit.
async function phoneSpeaking(browser, code) {
    const context = await browser.newContext({
        viewport: { width: 390, height: 844 },
        hasTouch: true,
        isMobile: true,
        locale: 'fr-FR',
    });
    await context.addInitScript((language) => {
        window.localStorage.setItem('tavik.pref.tavik.clientWeb.locale', `s:${language}`);
    }, code);
    return context;
}

// Japanese and Chinese on a phone: the texts, the language names and the flags drawn as glyphs,
// not as empty boxes. The page is opened with the fonts' requests held back, so that the welcome's
// button shows as it does without them (boxes); once they pass, the same part of the screen
// draws something else, and no text shown lacks a glyph, nor in the language sheet, whose flags
// are in colour, nor after the guest switches there to the other language.
const languageCases = [{ code: 'ja', next: 'zh' }, { code: 'zh' }];

async function languageGuest(browser, { code, next }) {
    const texts = languageTexts(code);
    const context = await phoneSpeaking(browser, code);
    // The fonts' requests wait, then pass one after the other in the order the program asks
    // them, each answered before the next goes: its language's own font, then the names and flags,
    // as a phone gets them when they come a moment apart.
    const held = [];
    let released = false;
    let passing = Promise.resolve();
    const pass = (request) => {
        passing = passing.then(async () => {
            const url = request.request().url();
            const answered = new Promise((resolve) => {
                const done = (finished) => {
                    if (finished.url() === url) {
                        page.off('requestfinished', done);
                        page.off('requestfailed', done);
                        resolve();
                    }
                };
                page.on('requestfinished', done);
                page.on('requestfailed', done);
            });
            await request.continue();
            await answered;
            await page.waitForTimeout(300);
        }).catch(() => {
            // The page closed with a font still on its way (the next language's bold cut).
        });
    };
    // The program's own Latin faces (Inter) pass: it starts once its first ones have come.
    await context.route(/\/fonts\/(?!Inter[-.])/, (request) => (released ? pass(request) : held.push(request)));
    page = await context.newPage();
    reportPageFaults(page);
    // What the program says of each font it has added: its file, its size and its family.
    const fontsAdded = [];
    page.on('console', (message) => {
        if (message.text().startsWith('tavik.fonts:')) {
            fontsAdded.push(message.text());
        }
    });
    touch = true;
    try {
        await page.goto(`${origin}/client/redirection?token=${kTable4Token}`);
        const button = await shown(texts.clientWebOnboardingViewMenu, 30000);
        await page.waitForTimeout(1000);
        const clip = { x: button.x, y: button.y, width: button.w, height: button.h };
        const withoutFonts = await page.screenshot({ clip });
        await shot(`${code}-without-fonts`);
        if (!(await missingGlyphs()).includes(texts.clientWebOnboardingViewMenu)) {
            fail(`${code}: the button draws before its font has come`);
        }
        released = true;
        held.splice(0).forEach(pass);
        // Until every font the program asks has come and no other is asked for a second.
        for (let last = null; last !== passing;) {
            last = passing;
            await passing;
            await page.waitForTimeout(1000);
        }
        // The language's bold cut came and took its family's bold weight: buttons, titles and
        // dish names draw bold, not in the regular cut.
        const bold = fontsAdded.find((line) => line.includes(`tavik-${code}-bold.otf`));
        if (!bold || bold.endsWith('refused')) {
            fail(`${code}: the bold cut was not added (${fontsAdded.join(' | ')})`);
        }
        const missing = await missingGlyphs();
        if (missing.length) {
            await shot(`failed-${code}-boxes`);
            fail(`${code}: drawn as empty boxes: ${missing.join(' | ')}`);
        }
        await page.waitForTimeout(500);
        const withFonts = await page.screenshot({ clip });
        await shot(`${code}-welcome`);
        const change = await pixelsOf(withFonts, withoutFonts);
        if (change.differing < change.pixels / 50) {
            fail(`${code}: "${texts.clientWebOnboardingViewMenu}" draws as without its font (${change.differing} of ${change.pixels} pixels changed)`);
        }

        // The language sheet, from the menu's "translate": every name and its flag.
        await click(texts.clientWebOnboardingViewMenu);
        await reach('/client/catalogue');
        await shown('catalogueProductRow');
        // The menu in the guest's language: the first dish, the coffee, in its words.
        const coffee = { ja: 'コーヒー', zh: '咖啡' }[code];
        await shown(coffee);
        await page.waitForTimeout(500);
        await shot(`${code}-menu`);
        const menuMissing = await missingGlyphs();
        if (menuMissing.length) {
            fail(`${code}: the menu draws empty boxes: ${menuMissing.join(' | ')}`);
        }
        await click('clientWebMoreOptions');
        await click(texts.clientWebMenuTranslate);
        await shown('languageSelectorSheet');
        await page.waitForTimeout(800);
        await shot(`${code}-languages`);
        const sheetMissing = await missingGlyphs();
        if (sheetMissing.length) {
            fail(`${code}: the language sheet draws empty boxes: ${sheetMissing.join(' | ')}`);
        }
        const flags = await allBoxes('languageFlag');
        if (flags.length < 9) {
            fail(`${code}: ${flags.length} flags shown in the language sheet`);
        }
        for (const flag of flags.filter(wholeOnScreen)) {
            const picture = await page.screenshot({ clip: { x: flag.x, y: flag.y, width: flag.w, height: flag.h } });
            const { coloured } = await pixelsOf(picture);
            if (coloured < 20) {
                await shot(`failed-${code}-flags`);
                fail(`${code}: a flag at ${flag.y} px draws without colour (${coloured} coloured pixels)`);
            }
        }

        // The other language chosen there: its font comes, and its texts draw whole too.
        if (next) {
            await click(`language_${next}`);
            await waitFor(`${code} -> ${next}: the catalogue's texts with their glyphs`, async () => {
                await page.waitForTimeout(500);
                const left = await missingGlyphs();
                return left && left.length === 0 && !(await box('languageSelectorSheet'));
            }, 15000);
            await shot(`${code}-then-${next}`);
        }
    } finally {
        touch = false;
        await context.close();
    }
}

// The texts a French guest reads that `code` has in words of its own: the program's (its French
// texts with another in that language) and the seed's menu's (its translations).
function frenchWhereTranslated(code) {
    const french = languageTexts('fr');
    const other = languageTexts(code);
    const out = new Set();
    for (const [key, text] of Object.entries(french)) {
        if (typeof text === 'string' && typeof other[key] === 'string' && other[key] !== text && text.length > 2) {
            out.add(text);
        }
    }
    const seed = JSON.parse(fs.readFileSync(path.join(__dirname, '..', '..', 'demo', 'data', 'menu_translations.json'), 'utf8'));
    for (const row of seed.menu_translations) {
        if (row[code] && row[code] !== row.id) {
            out.add(row.id);
        }
    }
    return out;
}

// What the page shows in French where the guest's language has its words; empty when none.
async function frenchShown(french) {
    const texts = await page.evaluate(() => (typeof window.tavikShownTexts === 'function' ? window.tavikShownTexts() : []));
    return texts.filter((text) => french.has(text));
}

// Past the menu, the guest's language, on a phone, in four languages: a guest of table 4 gives a
// name in a script the language's fonts do not hold, adds the kir, and every page the guest goes
// to (the menu, a dish's sheet, the cart, a line's detail, the bill, the tracking) names the
// dishes in the guest's language and shows none of the program's texts in French where the
// language has its own; the name typed is drawn, not as boxes, on the cart's tab as in the field.
const beyondTheMenuCases = [
    { code: 'en', name: 'Мария Ελένη', kir: 'Blackcurrant kir' },
    { code: 'ja', name: '花子', kir: 'キール・カシス' },
    { code: 'de', name: '王芳', kir: 'Kir mit Cassis' },
    { code: 'es', name: 'Łucja 美咲', kir: 'Kir de casis' },
];

async function beyondTheMenu(browser, { code, name, kir }) {
    const texts = languageTexts(code);
    const french = frenchWhereTranslated(code);
    const context = await phoneSpeaking(browser, code);
    page = await context.newPage();
    reportPageFaults(page);
    const fonts = [];
    page.on('console', (message) => {
        if (message.text().startsWith('tavik.fonts:')) {
            fonts.push(message.text());
        }
    });
    touch = true;
    const where = [];
    const noFrench = async (what) => {
        await page.waitForTimeout(600);
        const left = await frenchShown(french);
        if (left.length) {
            await shot(`failed-${code}-french-${what.replace(/[^A-Za-z0-9]+/g, '-')}`);
            where.push(`${what}: ${left.join(' | ')}`);
        }
    };
    try {
        await page.goto(`${origin}/client/redirection?token=${kTable4Token}`);
        await click(texts.clientWebOnboardingViewMenu, 30000);
        await reach('/client/catalogue');
        await shown('catalogueProductRow');
        await noFrench('the menu');
        const row = await productRow('prod-kir', kir);
        const add = addButtonOf(row);
        await clickAt(add.x, add.y);
        await answerJoiningSheets(name, { drawn: true });

        await openAt('/client/panier', 'panierCtaBar', 1000);
        await shown(kir);
        await shot(`${code}-cart`);
        await noFrench('the cart');
        // The name typed, on the cart's tab: the face of its characters is fetched when they are
        // first met, the download before it unchanged.
        const fallbacks = await waitFor(`${code}: a face fetched for "${name}"`, async () => {
            const fetched = fonts.filter((line) => line.includes('fallback/'));
            return fetched.length ? fetched : null;
        }, 15000).catch(() => fail(`${code}: no face was fetched for "${name}" (${fonts.join(' | ')})`));
        console.log(`${code}: faces fetched for "${name}": ${fallbacks.join(' | ')}`);
        // Drawn with them: no text of the cart (the name on its tab, another guest's) left in boxes.
        await waitFor(`${code}: "${name}" drawn without boxes`, async () => {
            const left = await missingGlyphs();
            return left && left.length === 0;
        }, 15000).catch(async () => fail(`${code}: drawn as empty boxes: ${(await missingGlyphs()).join(' | ')}`));
        await shot(`${code}-cart-name-drawn`);

        await openAt('/client/addition', 'additionList', 1200);
        await shown(kir);
        await shot(`${code}-bill`);
        await noFrench('the bill');
        // The kir's details, from the guest's own line at the top of the bill: its price as the
        // sheet writes its amounts.
        const details = (await allBoxes('additionLineDetails'))[0] || fail(`${code}: no line's details`);
        await clickAt(details.x + details.w / 2, details.y + details.h / 2);
        await shown('lineSheetCloseButton');
        await restingBox('priceTotal');
        await shot(`${code}-kir-details`);
        if (!(await box('5€')) || (await box('5.00€'))) {
            fail(`${code}: the kir's details do not read its price as 5€`);
        }
        await click('lineSheetCloseButton');
        await waitFor('the kir\'s details to close', async () => !(await box('lineSheetCloseButton')));

        await openAt('/client/suivi', 'SuiviPage', 1200).catch(() => null);
        await noFrench('the tracking');
        if (where.length) {
            fail(`${code}: French shown where ${code} has its words: ${where.join('; ')}`);
        }
    } finally {
        touch = false;
        await context.close();
    }
}

// A table's link opened on a phone held sideways: laid out to the window's height from its first
// frame, the welcome's button whole on screen, and on the menu the cart's bar.
async function sidewaysLink(browser) {
    const context = await browser.newContext({
        viewport: { width: 844, height: 390 },
        hasTouch: true,
        isMobile: true,
        locale: 'fr-FR',
    });
    page = await context.newPage();
    reportPageFaults(page);
    touch = true;
    const onScreen = (b) => b && b.y >= 0 && b.y + b.h <= 390;
    try {
        await page.goto(`${origin}/client/redirection?token=${kTable4Token}`);
        const button = await shown('Voir la carte', 30000);
        await page.waitForTimeout(800);
        await shot('sideways-welcome');
        const view = await box('routerView');
        if (!onScreen(await box('Voir la carte')) || !view || view.h > 390) {
            fail(`sideways, the page is laid out ${view && view.h} px tall, "Voir la carte" at ${JSON.stringify(button)}`);
        }
        await click('Voir la carte');
        await reach('/client/catalogue');
        await shown('catalogueProductRow');
        await page.waitForTimeout(800);
        await shot('sideways-menu');
        const bar = await box('catalogueCartBar');
        if (!onScreen(bar)) {
            fail(`sideways, the cart's bar is off screen: ${JSON.stringify(bar)}`);
        }
    } finally {
        touch = false;
        await context.close();
    }
}

// Runs each of `steps` ([what, run]) whatever the others did, saying of each whether it passed;
// fails after them with the failures of them all.
async function eachPassing(what, steps) {
    const failures = [];
    for (const [name, run] of steps) {
        try {
            await run();
            console.log(`${name}: passed`);
        } catch (error) {
            failures.push(`${name}: ${error.message}`);
            console.log(`${name}: FAILED: ${error.message}`);
        }
    }
    if (failures.length) {
        fail(`${what} failed: ${failures.join('; ')}`);
    }
}

// Text that comes without a key of its own, as an input method or a compose key gives it, in the
// catalogue's search field of a Japanese guest: a letter written straight in ("é", no key event),
// then Japanese composed (shown underlined, not yet written) and chosen. Each step's text is what
// the field holds.
const textWithoutKeysCases = [
    { what: 'keys typed', send: async () => page.keyboard.type('Caf'), holds: 'Caf' },
    { what: 'a letter written without a key', send: async (cdp) => cdp.send('Input.insertText', { text: 'é' }), holds: 'Café' },
    {
        what: 'Japanese being composed',
        send: async (cdp) => {
            await cdp.send('Input.imeSetComposition', { text: 'こ', selectionStart: 1, selectionEnd: 1 });
            await cdp.send('Input.imeSetComposition', { text: 'こーひー', selectionStart: 4, selectionEnd: 4 });
        },
        // The words being composed are not the field's yet.
        holds: 'Café',
        shot: 'text-being-composed',
    },
    { what: 'the words chosen', send: async (cdp) => cdp.send('Input.insertText', { text: 'コーヒー' }), holds: 'Caféコーヒー' },
    { what: 'a key after them', send: async () => page.keyboard.press('Backspace'), holds: 'Caféコーヒ' },
];

async function textWithoutKeys(browser) {
    const texts = languageTexts('ja');
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, locale: 'fr-FR' });
    await context.addInitScript(() => window.localStorage.setItem('tavik.pref.tavik.clientWeb.locale', 's:ja'));
    page = await context.newPage();
    reportPageFaults(page);
    const cdp = await context.newCDPSession(page);
    const failures = [];
    try {
        await page.goto(`${origin}/client/redirection?token=${kTable4Token}`);
        await click(texts.clientWebOnboardingViewMenu, 30000);
        await reach('/client/catalogue');
        const search = texts.clientWebCatalogueSearchHint;
        await click(search);
        await page.waitForTimeout(300);
        for (const step of textWithoutKeysCases) {
            await step.send(cdp);
            await page.waitForTimeout(300);
            const field = await box(search);
            const held = field && field.text;
            if (held !== step.holds) {
                failures.push(`${step.what}: the field holds ${JSON.stringify(held)}, not ${JSON.stringify(step.holds)}`);
            }
            if (step.shot) {
                await shot(step.shot);
            }
        }
        await shot('text-without-keys');
    } finally {
        await cdp.detach().catch(() => {});
        await context.close();
    }
    if (failures.length) {
        fail(`text without key codes: ${failures.join('; ')}`);
    }
}

// A browser without WebGL gets the French message that says what to do.
async function withoutWebgl() {
    const browser = await chromium.launch({
        executablePath: process.env.TAVIK_CHROMIUM,
        headless: true,
        args: ['--disable-webgl', '--disable-webgl2', '--disable-3d-apis', '--no-first-run'],
    });
    try {
        const context = await browser.newContext({ viewport: { width: 390, height: 844 }, locale: 'fr-FR' });
        page = await context.newPage();
        await page.goto(`${origin}/client/reservation`);
        const said = await waitFor('the message without WebGL', async () => {
            const text = await page.evaluate(() => {
                const status = document.querySelector('#tavikstatus');
                return status && status.getAttribute('data-reason') === 'webgl' ? status.textContent : null;
            });
            return text;
        }, 10000, true);
        await shot('no-webgl');
        if (!/WebGL/.test(said) || !/Activez/.test(said) || /Error|not supported/.test(said)) {
            fail(`the message without WebGL reads: ${said}`);
        }
    } finally {
        await browser.close();
    }
}

// The table's guest and the booking guest, in one browser context at phone size, and what the
// origin served them: each file as it came (its size and coding), what it answered 404 (a favicon
// asked for), how the menu's JSON came.
async function tableAndBooking(browser) {
    const figures = {};
    const served = new Map();
    const notFound = new Set();
    let menuCoding = null;
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, locale: 'fr-FR' });
    try {
        page = await context.newPage();
        reportPageFaults(page);
        page.on('response', (answer) => {
            const url = new URL(answer.url());
            if (url.origin === origin && answer.status() === 404) {
                notFound.add(url.pathname);
            }
            if (url.pathname.includes('/produits/categories-with-products-dispo/') && answer.status() === 200) {
                menuCoding = answer.headers()['content-encoding'] || 'identity';
            }
        });
        page.on('requestfinished', async (request) => {
            const url = new URL(request.url());
            if (url.origin === origin && !url.pathname.startsWith('/api/')) {
                const sizes = await request.sizes().catch(() => null);
                const answer = await request.response();
                if (sizes && answer && answer.status() === 200 && !served.has(url.pathname)) {
                    served.set(url.pathname, {
                        bytes: sizes.responseBodySize,
                        coding: answer.headers()['content-encoding'] || 'identity',
                    });
                }
            }
        });
        await tableGuest(figures);
        await bookingGuest();
    } finally {
        await context.close();
    }
    let total = 0;
    // The animations' frames come as the pages first play them, after the program has started.
    let frames = 0;
    for (const [file, { bytes, coding }] of served) {
        if (file.startsWith('/animations/')) {
            frames += bytes;
        } else {
            total += bytes;
        }
        console.log(`served ${file}: ${(bytes / 1e6).toFixed(2)} MB (${coding})`);
    }
    console.log(`web program as served: ${(total / 1e6).toFixed(2)} MB`);
    console.log(`animations' frames as played: ${(frames / 1e6).toFixed(2)} MB`);
    console.log(`link opened -> welcome page: ${figures.welcomeMs} ms`);
    console.log(`"Voir la carte" -> menu shown: ${figures.menuAfterClickMs} ms`);
    console.log(`link opened -> menu shown, the guest's reading aside: ${figures.welcomeMs + figures.menuAfterClickMs} ms`);
    console.log(`kitchen lines received: ${figures.kitchenLines}`);
    console.log(`the menu's JSON came as ${menuCoding}`);
    const plain = [...served].filter(([file, { coding }]) => file.startsWith('/animations/') && coding !== 'br');
    if (plain.length) {
        fail(`animations served without their brotli copy: ${plain.map(([file, { coding }]) => `${file} (${coding})`).join(', ')}`);
    }
    if (menuCoding === 'identity') {
        fail('the menu\'s JSON came uncompressed');
    }
    if (notFound.size) {
        fail(`the pages asked for what is not there: ${[...notFound].join(', ')}`);
    }
}

// The test's lanes: each a guest's visit or a few, one after the other in a browser of its own,
// against a demo back-end of its own (its database from the seed: a lane reads only what it wrote
// itself), in a process of its own. The lanes run at the same time: each waits on the page far
// more than it computes. The first takes its start's figures before the others start; the others
// start the longest first, so that the short ones fill the end.
const lanes = [
    { name: 'table', run: tableAndBooking },
    { name: 'phone-pages', run: (browser) => phoneGuest(browser, phonePageCases) },
    { name: 'phone-lists', run: (browser) => phoneGuest(browser, phoneListCases) },
    {
        name: 'languages',
        run: (browser) => eachPassing('the languages', [
            ...languageCases.map((one) => [`language ${one.code}`, () => languageGuest(browser, one)]),
            ['sideways link', () => sidewaysLink(browser)],
            ['text without key codes', () => textWithoutKeys(browser)],
            ['without WebGL', () => withoutWebgl()],
        ]),
    },
    ...beyondTheMenuCases.map((one) => ({
        name: `past-the-menu-${one.code}`,
        run: (browser) => eachPassing(`past the menu in ${one.code}`,
            [[`past the menu in ${one.code}`, () => beyondTheMenu(browser, one)]]),
    })),
];

// How many lanes run at a time (TAVIK_BROWSER_LANES overrides it). On two cores, one lane after
// the other kept them a third busy; four keep them about 70 % busy, and more gain little (six: a
// tenth less time, the cores 80 % busy and every page's frames late).
const kLanesAtOnce = Math.max(1, Number(process.env.TAVIK_BROWSER_LANES || 4));

const kBrowserArgs = [
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
];

function launchBrowser() {
    return chromium.launch({ executablePath: process.env.TAVIK_CHROMIUM, headless: true, args: kBrowserArgs });
}

// Tells the process that started this lane how far it has come.
function announce(what) {
    if (process.send) {
        process.send(what);
    }
}

// In a lane's own process: the lane of that name.
async function runLane(name) {
    const lane = lanes.find((one) => one.name === name) || fail(`no lane is named ${name}`);
    const browser = await launchBrowser();
    try {
        await lane.run(browser);
    } finally {
        await browser.close();
    }
}

// Runs a lane in a process of its own, against the demo at `laneOrigin` or else one of its own;
// resolves to whether it passed once it has ended, its output printed whole. `onStartTaken` is
// called when it has taken its start's figures.
async function laneProcess(lane, laneOrigin, onStartTaken, since) {
    const folder = path.join(process.env.TAVIK_OUT, 'lanes', lane.name);
    fs.mkdirSync(folder, { recursive: true });
    const demo = laneOrigin ? null : await startDemo(folder);
    const laneShots = path.join(shots, lane.name);
    fs.mkdirSync(laneShots, { recursive: true });
    const log = fs.createWriteStream(path.join(folder, 'lane.log'));
    const started = Date.now();
    let output = '';
    try {
        const child = fork(__filename, [], {
            env: { ...process.env, TAVIK_LANE: lane.name, TAVIK_ORIGIN: laneOrigin || demo.origin, TAVIK_SHOTS: laneShots },
            stdio: ['ignore', 'pipe', 'pipe', 'ipc'],
        });
        const take = (chunk) => {
            output += chunk;
            log.write(chunk);
        };
        child.stdout.on('data', take);
        child.stderr.on('data', take);
        child.on('message', (message) => {
            if (message === 'start taken') {
                onStartTaken();
            }
        });
        const [code, signal] = await new Promise((resolve) => child.on('close', (...end) => resolve(end)));
        // A lane that ended before its figures were taken holds the others back no longer.
        onStartTaken();
        const passed = code === 0;
        const seconds = (to) => ((to - since) / 1000).toFixed(1);
        console.log(`lane ${lane.name}: ${passed ? 'passed' : `FAILED (${signal || `exit ${code}`})`} ` +
            `in ${((Date.now() - started) / 1000).toFixed(1)} s (from ${seconds(started)} to ${seconds(Date.now())} s)`);
        console.log(output.replace(/^/gm, '  ').trimEnd());
        return passed;
    } finally {
        log.end();
        if (demo) {
            await demo.stop();
        }
    }
}

// Every lane, so many at a time, then the two throttled starts alone, their figures those of a
// browser with nothing else to do.
async function main() {
    const since = Date.now();
    let startTaken;
    const firstStarted = new Promise((resolve) => {
        startTaken = resolve;
    });
    const waiting = lanes.slice(1);
    const failed = [];
    const runLanes = async (lane, laneOrigin, onStartTaken = () => {}) => {
        for (let next = lane; next; next = waiting.shift()) {
            if (!(await laneProcess(next, laneOrigin, onStartTaken, since))) {
                failed.push(next.name);
            }
            laneOrigin = null;
        }
    };
    // The first lane on the harness's demo, where the throttled starts open the table's link after.
    const first = runLanes(lanes[0], origin, startTaken).finally(startTaken);
    await firstStarted;
    const others = Array.from({ length: kLanesAtOnce - 1 }, () => runLanes(waiting.shift()));
    await Promise.all([first, ...others]);

    const browser = await launchBrowser();
    const figures = {};
    try {
        const link = `${origin}/client/redirection?token=${kTable4Token}`;
        figures.throttled = await throttledStart(browser, origin, link);
        figures.slowPhone = await throttledStart(browser, origin, link, { cpuSlowdown: 4 });
    } finally {
        await browser.close();
    }
    console.log(`throttled start ${describeThrottledStart(figures.throttled)}`);
    console.log(`throttled start ${describeThrottledStart(figures.slowPhone)}`);
    console.log(`screenshots in ${shots}`);
    if (failed.length) {
        fail(`the lanes failed: ${failed.join(', ')}`);
    }
}

(process.env.TAVIK_LANE ? runLane(process.env.TAVIK_LANE) : main()).catch((error) => {
    console.error(`browser test failed: ${error.message}`);
    process.exit(1);
});
