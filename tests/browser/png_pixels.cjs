// Reads the pixels of a PNG screenshot (8 bits a channel, RGB or RGBA, not interlaced, as Chromium
// writes them), for the checks that look at what the page shows.
'use strict';

const zlib = require('zlib');

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a);
    const pb = Math.abs(p - b);
    const pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// { width, height, channels, data } with the rows unfiltered.
function readPng(buffer) {
    let offset = 8;
    let width = 0;
    let height = 0;
    let channels = 0;
    const parts = [];
    while (offset < buffer.length) {
        const length = buffer.readUInt32BE(offset);
        const type = buffer.toString('latin1', offset + 4, offset + 8);
        const body = buffer.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const colourType = body[9];
            if (body[8] !== 8 || body[12] !== 0 || (colourType !== 2 && colourType !== 6)) {
                throw new Error('a PNG of another kind than Chromium writes');
            }
            channels = colourType === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            parts.push(body);
        }
        offset += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(parts));
    const stride = width * channels;
    const data = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y += 1) {
        const filter = raw[y * (stride + 1)];
        for (let x = 0; x < stride; x += 1) {
            const value = raw[y * (stride + 1) + 1 + x];
            const left = x >= channels ? data[y * stride + x - channels] : 0;
            const up = y > 0 ? data[(y - 1) * stride + x] : 0;
            const upLeft = x >= channels && y > 0 ? data[(y - 1) * stride + x - channels] : 0;
            const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
            data[y * stride + x] = (value + predicted) & 0xff;
        }
    }
    return { width, height, channels, data };
}

// The share of the picture's pixels that differ from its most common colour (its ground).
function shareOffGround(buffer) {
    const { width, height, channels, data } = readPng(buffer);
    const counts = new Map();
    const keyAt = (i) => (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    for (let i = 0; i < data.length; i += channels) {
        counts.set(keyAt(i), (counts.get(keyAt(i)) || 0) + 1);
    }
    let ground = 0;
    let most = -1;
    for (const [key, count] of counts) {
        if (count > most) {
            most = count;
            ground = key;
        }
    }
    let off = 0;
    for (let i = 0; i < data.length; i += channels) {
        const key = keyAt(i);
        const distance = Math.abs((key >> 16) - (ground >> 16)) + Math.abs(((key >> 8) & 0xff) - ((ground >> 8) & 0xff)) +
            Math.abs((key & 0xff) - (ground & 0xff));
        off += distance > 24 ? 1 : 0;
    }
    return off / (width * height);
}

// The share of the pixels that differ between two pictures of the same size.
function shareChanged(before, after) {
    const a = readPng(before);
    const b = readPng(after);
    if (a.width !== b.width || a.height !== b.height) {
        return 1;
    }
    let changed = 0;
    for (let i = 0, j = 0; i < a.data.length; i += a.channels, j += b.channels) {
        const distance = Math.abs(a.data[i] - b.data[j]) + Math.abs(a.data[i + 1] - b.data[j + 1]) +
            Math.abs(a.data[i + 2] - b.data[j + 2]);
        changed += distance > 24 ? 1 : 0;
    }
    return changed / (a.width * a.height);
}

module.exports = { shareOffGround, shareChanged };
