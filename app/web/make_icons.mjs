// Draws the page's icons: a dartboard with the real segment order and ring
// proportions on the page's dark background, written as PNGs with node's own
// zlib. Usage: node make_icons.mjs OUTDIR
import { writeFileSync, mkdirSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { join } from 'node:path';

// Board radii in millimetres, outermost scoring ring first.
const DOUBLE_OUT = 170, DOUBLE_IN = 162, TREBLE_OUT = 107, TREBLE_IN = 99, OUTER_BULL = 15.9, BULL = 6.35;
const FRAME = 215;
const COLOURS = { dark: [24, 24, 24], light: [236, 222, 186], red: [211, 59, 44], green: [34, 139, 74],
  frame: [16, 20, 28], rim: [48, 48, 52] };

function colourAt(x, y) {
  const r = Math.hypot(x, y);
  if (r > FRAME) return COLOURS.frame;
  if (r > DOUBLE_OUT) return COLOURS.rim;
  if (r <= BULL) return COLOURS.red;
  if (r <= OUTER_BULL) return COLOURS.green;
  // Segments of 18 degrees, 20 at the top, clockwise; even-indexed ones dark.
  const angle = (Math.atan2(x, y) * 180) / Math.PI + 360 + 9;
  const even = Math.floor(angle / 18) % 2 === 0;
  const ring = (r >= DOUBLE_IN) || (r >= TREBLE_IN && r <= TREBLE_OUT);
  if (ring) return even ? COLOURS.red : COLOURS.green;
  return even ? COLOURS.dark : COLOURS.light;
}

function crc32(bytes) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < bytes.length; n++) {
    c = (crc ^ bytes[n]) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

function icon(size) {
  const samples = 4;  // per axis, for smooth edges
  const raw = Buffer.alloc(size * (size * 3 + 1));
  for (let py = 0; py < size; py++) {
    raw[py * (size * 3 + 1)] = 0;
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < samples; sy++) {
        for (let sx = 0; sx < samples; sx++) {
          // The frame's edge sits inside the maskable icon's safe circle.
          const x = ((px + (sx + 0.5) / samples) / size - 0.5) * 2 * FRAME * 1.25;
          const y = (0.5 - (py + (sy + 0.5) / samples) / size) * 2 * FRAME * 1.25;
          const c = colourAt(x, y);
          for (let i = 0; i < 3; i++) sum[i] += c[i];
        }
      }
      for (let i = 0; i < 3; i++) raw[py * (size * 3 + 1) + 1 + px * 3 + i] = Math.round(sum[i] / (samples * samples));
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bit depth
  header[9] = 2;  // RGB
  const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
  return Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0))]);
}

const out = process.argv[2] || '.';
mkdirSync(out, { recursive: true });
for (const size of [192, 512]) writeFileSync(join(out, `icon-${size}.png`), icon(size));
