import { readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, test } from '@playwright/test';
import { answerDialog, command, openPage, tableCell, watchErrors } from './page';

const samples = fileURLToPath(new URL('../../../resources/samples', import.meta.url));

test('a saved algorithm downloads as the desktop writes it and opens again', async ({ page }) => {
  await openPage(page);
  const saved = page.waitForEvent('download');
  await command(page, 'actSaveAlgorithmAs');
  expect(await answerDialog(page, 'OK', 'Copy.alg')).toContain('File name:');
  const download = await saved;
  expect(download.suggestedFilename()).toBe('Copy.alg');
  const bytes = readFileSync(await download.path());
  expect(bytes.equals(readFileSync(join(samples, 'Math Addition.alg')))).toBe(true);
  await expect(page.locator('#algorithm-title')).toHaveText('Algorithm - Copy.alg');

  await command(page, 'actNewAlgorithm');
  await expect(tableCell(page, 1, 1)).toHaveText('');
  const chooser = page.waitForEvent('filechooser');
  await command(page, 'actLoadAlgorithm');
  await (await chooser).setFiles({ name: 'Copy.alg', mimeType: 'text/plain', buffer: bytes });
  await expect(page.locator('#algorithm-title')).toHaveText('Algorithm - Copy.alg');
  await expect(tableCell(page, 3, 1)).toHaveText('_ L 2');
});

test('Save of an opened sample downloads it under its own name, as the desktop writes it', async ({ page }) => {
  await openPage(page);
  const saved = page.waitForEvent('download');
  await command(page, 'actSaveAlgorithm');
  const download = await saved;
  expect(download.suggestedFilename()).toBe('Math Addition.alg');
  expect(readFileSync(await download.path()).equals(readFileSync(join(samples, 'Math Addition.alg')))).toBe(true);
  await expect(page.locator('dialog[open]')).toHaveCount(0);
});

test('a broken or too large file gets its message and leaves the work as it was', async ({ page }) => {
  await openPage(page);
  for (const [name, buffer, message] of [
    ['Broken.alg', Buffer.from('1,+\r\nthis is no table\r\n'), 'Invalid algorithm file format.'],
    ['Sixty.tap', Buffer.alloc(60 << 20, 0x31), 'Invalid tape file format.'],
    ['Huge.tap', Buffer.alloc((64 << 20) + 1, 0x31), 'Cannot read the file.'],
  ] as const) {
    const path = join(tmpdir(), name);
    writeFileSync(path, buffer);
    const chooser = page.waitForEvent('filechooser');
    await command(page, name.endsWith('.alg') ? 'actLoadAlgorithm' : 'actLoadTape');
    await (await chooser).setFiles(path);
    expect(await answerDialog(page, 'OK')).toContain(message);
    await expect(page.locator('#algorithm-title')).toHaveText('Algorithm - Math Addition.alg');
    await expect(tableCell(page, 1, 1)).toHaveText('1 R 1');
  }
});

test('a share link opens its machine; a damaged one says so and keeps the work', async ({ browser, page, context }) => {
  const errors = watchErrors(page);
  await openPage(page);
  await tableCell(page, 2, 2).dblclick();
  await page.keyboard.type('_ R 1');
  await page.keyboard.press('Enter');
  await expect(tableCell(page, 2, 2)).toHaveText('_ R 1');
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.locator('#menus summary', { hasText: 'File' }).click();
  await page.locator('#share').click();
  const link = page.url();
  expect(link).toMatch(/#m=[A-Za-z0-9_-]+$/);

  // A visitor of the link: a browser of their own, with no work kept.
  const other = await (await browser.newContext()).newPage();
  await openPage(other, link);
  await expect(tableCell(other, 2, 2)).toHaveText('_ R 1');
  await expect(other.locator('#algorithm-title')).toHaveText('Algorithm - Untitled');

  const damaged = await context.newPage();
  await damaged.goto(link.slice(0, link.length - 9));
  expect(await answerDialog(damaged, 'OK')).toContain('This link holds no machine');
  await expect(damaged.locator('body[data-ready="true"]')).toBeAttached();
  await expect(tableCell(damaged, 2, 2)).toHaveText('_ R 1');
  expect(errors).toEqual([]);
});

test('a reload keeps the work, and the diagram follows the table', async ({ page }) => {
  await openPage(page);
  await tableCell(page, 3, 2).dblclick();
  await page.keyboard.type('_ L 1');
  await page.keyboard.press('Enter');
  await expect(tableCell(page, 3, 2)).toHaveText('_ L 1');
  await page.reload();
  await expect(page.locator('body[data-ready="true"]')).toBeAttached();
  await expect(tableCell(page, 3, 2)).toHaveText('_ L 1');

  await page.locator('#menus summary', { hasText: 'View' }).click();
  await page.locator('#menu-miStateDiagram').click();
  await expect(page.locator('.diagram svg')).toBeVisible({ timeout: 20_000 });
  await expect(page.locator('.diagram svg')).toContainText('_→_,L');
  await expect(page.locator('.diagram svg .node')).toHaveCount(3);
});

test('the table and the diagram download as documents named after the algorithm', async ({ page }) => {
  await openPage(page);
  let saved = page.waitForEvent('download');
  await command(page, 'miExportTable');
  await page.locator('dialog[open] select').selectOption({ label: 'Markdown (*.md)' });
  await answerDialog(page, 'OK');
  let download = await saved;
  expect(download.suggestedFilename()).toBe('Math Addition.md');
  expect(readFileSync(await download.path(), 'utf8')).toContain('| **1** | 1 R 1 | 1 R 1 | \\_ L 2 |');

  await page.locator('#menus summary', { hasText: 'View' }).click();
  await page.locator('#menu-miStateDiagram').click();
  await expect(page.locator('.diagram svg')).toBeVisible({ timeout: 20_000 });
  const documents = new Map<string, Buffer>();
  for (const [button, name, start] of [
    ['#diagram-dot', 'Math Addition.dot', 'digraph machine {'],
    ['#diagram-svg', 'Math Addition.svg', '<?xml version="1.0" encoding="UTF-8"?>\n<svg'],
    ['#diagram-tikz', 'Math Addition.tex', '\\documentclass{article}'],
    ['#diagram-png', 'Math Addition.png', '\x89PNG'],
  ]) {
    saved = page.waitForEvent('download');
    await page.locator(button).click();
    download = await saved;
    expect(download.suggestedFilename()).toBe(name);
    documents.set(name, readFileSync(await download.path()));
    expect(documents.get(name)!.toString('latin1').startsWith(start)).toBe(true);
  }
  // The PNG at the desktop's two pixels a point of the SVG's view box.
  const box = /viewBox="0 0 ([\d.]+) ([\d.]+)"/.exec(documents.get('Math Addition.svg')!.toString())!;
  const png = documents.get('Math Addition.png')!;
  expect([png.readUInt32BE(16), png.readUInt32BE(20)]).toEqual([Math.ceil(2 * Number(box[1])), Math.ceil(2 * Number(box[2]))]);
});
