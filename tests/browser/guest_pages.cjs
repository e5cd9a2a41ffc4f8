// Drives the guests' web program in Chromium at phone size, as a guest does: mouse clicks where
// the program shows its controls and keys typed, on the page's canvas. The page cannot be read
// from outside, so the program answers `window.tavikFind(text)` with the box of the visible
// widget of that object name, shown text or property ("name=value"). Every step leaves a
// screenshot in TAVIK_SHOTS.
//
// A table's guest joins table 4 from its QR code, adds a product and a menu with its choices,
// sends them to the kitchen (the kitchen's replay, as the staff's display reads it, holds them),
// pays a share with a tip on the demo's stand-in hosted page and comes back to the result; then a
// guest books a table of the bistro with a card hold.
'use strict';

const path = require('path');
const { chromium } = require(path.join(process.env.TAVIK_NODE_MODULES, 'playwright-core'));

const origin = process.env.TAVIK_ORIGIN;
const shots = process.env.TAVIK_SHOTS;
// The seed's table 4: an order already open, shared by two guests and the staff.
const kTable4Token = '5824fcca6da0a5c95d084d07';
const kStepTimeout = 20000;

let shotNumber = 0;
let page;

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
    await page.mouse.click(Math.round(x), Math.round(y));
}

// Clicks the middle of what shows `text`, once it shows.
async function click(text, timeout) {
    await shown(text, timeout);
    // A sheet or dialog that is opening still moves: click where it has come to rest.
    await page.waitForTimeout(350);
    const b = await shown(text, timeout);
    await clickAt(b.x + b.w / 2, b.y + b.h / 2);
    return b;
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
    const field = await shown('Recherchez dans le menu...');
    await clickAt(field.x + field.w / 2, field.y + field.h / 2);
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    await page.keyboard.type(name, { delay: 30 });
    await page.waitForTimeout(1200);
    await shot(`search-${name.replace(/[^A-Za-z0-9]+/g, '-')}`);
    return shown('catalogueProductRow');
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
    const label = await shown(name);
    await clickAt(390 - 54, label.y + label.h / 2 + 21);
    await page.waitForTimeout(400);
}

// The sheets that open the guest's place at the table, once one shows: "Suivant" on the session
// notice, the guest's name, the welcome with its "Fermer".
async function answerJoiningSheets(name) {
    await waitFor('the joining sheets', async () => (await box('Suivant')) || (await box('nomClientField')));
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
        if (await clickIfShown('Suivant')) {
            quiet = 0;
            await page.waitForTimeout(500);
        } else if (!named && (await box('nomClientField'))) {
            named = true;
            quiet = 0;
            await page.waitForTimeout(500);
            await typeInto('nomClientField', name);
            await shot('guest-name');
            await click('nomClientValidate');
            await page.waitForTimeout(500);
        } else if ((await box('joinOrderSuccessCheck')) && (await clickIfShown('Fermer'))) {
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
    return byId || searchRow(name);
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
    await page.waitForTimeout(600);
    await shot('tip-sheet');
    await click('pourboirePercent10');
    await click('pourboirePay');
    await page.waitForURL(/demo-bill-checkout/, { timeout: kStepTimeout });
    await shot('hosted-page');
    await page.getByText('Payer', { exact: true }).click();
    await page.waitForURL(/payment_status=success/, { timeout: kStepTimeout });
    await shown('Votre paiement a bien été validé !', 30000);
    await shot('paid');
}

// Tomorrow in the day picker: its calendar shows six weeks, Monday first, under a row of weekday
// names, with at least one day of the month before (as Qt's calendar lays out its days).
async function chooseTomorrow() {
    await click('reservationDatePicker');
    await shown('dayPickerCalendar');
    await page.waitForTimeout(500);
    const today = new Date();
    const tomorrow = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 1);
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

async function bookingGuest() {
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
    await typeInto('customerName', 'Léa Martin');
    await typeInto('customerPhone', '06 12 34 56 78');
    await typeInto('customerEmail', 'lea.web@example.fr');
    await shot('booking-contact');
    await click('Continuer');
    await shown('Empreinte bancaire');
    await wheelUntilShown('reservation-hold-consent-checkbox');
    await click('reservation-hold-consent-checkbox');
    await shot('booking-hold');
    await wheelUntilShown('reservationConfirm');
    await click('reservationConfirm');
    await page.waitForURL(/demo-checkout/, { timeout: kStepTimeout });
    await shot('booking-hosted-page');
    await page.getByText('Payer', { exact: true }).click();
    await page.waitForURL(/hold_status=success/, { timeout: kStepTimeout });
    await shown('Réservation confirmée !', 30000);
    await page.waitForTimeout(500);
    await shot('booking-confirmed');
}

async function main() {
    const browser = await chromium.launch({
        executablePath: process.env.TAVIK_CHROMIUM,
        headless: true,
        args: [
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            '--no-first-run',
            '--disable-quic',
        ],
    });
    const figures = {};
    const served = new Map();
    try {
        const context = await browser.newContext({ viewport: { width: 390, height: 844 }, locale: 'fr-FR' });
        page = await context.newPage();
        page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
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
        await browser.close();
    }
    let total = 0;
    for (const [file, { bytes, coding }] of served) {
        total += bytes;
        console.log(`served ${file}: ${(bytes / 1e6).toFixed(2)} MB (${coding})`);
    }
    console.log(`web program as served: ${(total / 1e6).toFixed(2)} MB`);
    console.log(`link opened -> welcome page: ${figures.welcomeMs} ms`);
    console.log(`"Voir la carte" -> menu shown: ${figures.menuAfterClickMs} ms`);
    console.log(`link opened -> menu shown, the guest's reading aside: ${figures.welcomeMs + figures.menuAfterClickMs} ms`);
    console.log(`kitchen lines received: ${figures.kitchenLines}`);
    console.log(`screenshots in ${shots}`);
}

main().catch((error) => {
    console.error(`browser test failed: ${error.message}`);
    process.exit(1);
});
