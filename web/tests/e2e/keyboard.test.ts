import { expect, test } from '@playwright/test';
import { answerDialog, openPage, tableCell } from './page';

test('menus show shortcuts a browser lets through, and those keys reach the page as the browser sends them', async ({ page }) => {
  await openPage(page);
  const shortcuts = await page.locator('#menus [role="menuitem"] kbd').allTextContents();
  for (const kept of ['Ctrl+N', 'Ctrl+T', 'Ctrl+W']) expect(shortcuts).not.toContain(kept);
  const newProgram = page.getByRole('menuitem', { name: 'New Program', exact: true });
  await expect(newProgram).toHaveAttribute('aria-keyshortcuts', 'Alt+Shift+N');

  await tableCell(page, 1, 1).click();
  await page.keyboard.press('Alt+Shift+T');
  await expect(page.locator('#testset-panel')).toBeVisible();
  await expect(page.locator('#testset-panel')).toBeFocused();
  await page.keyboard.press('Alt+Shift+N');
  await answerDialog(page, 'No');
  await expect(page.locator('#algorithm-title')).toHaveText('Algorithm - Untitled');
});

test('menus answer the keyboard: Down opens and moves, Escape closes, and the focus goes back', async ({ page }) => {
  await openPage(page);
  await tableCell(page, 2, 1).click();
  await expect(page.locator('.table-grid')).toBeFocused();
  const file = page.locator('#menus details', { has: page.locator('summary', { hasText: 'File' }) });
  await file.locator('summary').focus();
  await page.keyboard.press('ArrowDown');
  await expect(file).toHaveAttribute('open', '');
  const first = file.locator('[role="menuitem"]').first();
  await expect(first).toBeFocused();
  // Moving over the samples opens none of them.
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  await expect(file.locator('[role="menuitem"]').nth(2)).toBeFocused();
  await page.keyboard.press('Escape');
  await expect(file).not.toHaveAttribute('open', '');
  await expect(page.locator('.table-grid')).toBeFocused();
  await expect(page.locator('#algorithm-title')).toHaveText('Algorithm - Math Addition.alg');
  await expect(page.locator('dialog[open]')).toHaveCount(0);
});
