// The menus and the tool bar, built from the desktop's command table (its captions, hints and
// shortcuts), and the shortcut a key press stands for.
import { withoutMnemonic } from './dialogs';
import type { CommandTable } from './protocol';

export function caption(table: CommandTable, name: string): string {
  return withoutMnemonic(table.items[name]?.caption ?? name).replace(/\.\.\.$/, '…');
}

// The items of an open menu that can be chosen.
function enabledItems(list: HTMLElement): HTMLButtonElement[] {
  return [...list.querySelectorAll<HTMLButtonElement>('button')].filter((b) => !b.disabled);
}

// A menu as on the desktop: Down opens it, arrow keys, Home and End move inside, Escape closes it, and
// the focus goes back to where it was before, where the chosen command then acts.
function keyboardMenu(details: HTMLDetailsElement, summary: HTMLElement, list: HTMLElement): () => void {
  let returnTo: HTMLElement | null = null;
  details.addEventListener('focusin', (e) => {
    const from = e.relatedTarget as HTMLElement | null;
    if (!details.contains(from)) returnTo = from;
  });
  const close = () => {
    details.open = false;
    (returnTo ?? summary).focus();
  };
  details.addEventListener('keydown', (e) => {
    const items = enabledItems(list);
    const at = items.indexOf(document.activeElement as HTMLButtonElement);
    const go = (i: number) => items[(i + items.length) % items.length]?.focus();
    if (e.key === 'Escape' && details.open) close();
    else if (e.key === 'ArrowDown' && !details.open) {
      details.open = true;
      go(0);
    } else if (e.key === 'ArrowDown' && details.open) go(at + 1);
    else if (e.key === 'ArrowUp' && details.open) go(at < 0 ? -1 : at - 1);
    else if (e.key === 'Home' && details.open) go(0);
    else if (e.key === 'End' && details.open) go(-1);
    else return;
    e.preventDefault();
    e.stopPropagation();
  });
  return close;
}

// An item of a menu: its accessible name is its caption alone, its shortcut said apart.
export function menuItem(text: string, shortcut: string, hint: string): HTMLButtonElement {
  const item = document.createElement('button');
  item.setAttribute('role', 'menuitem');
  item.setAttribute('aria-label', text);
  if (shortcut) item.setAttribute('aria-keyshortcuts', shortcut.replace('Ctrl', 'Control'));
  item.title = hint;
  const label = document.createElement('span');
  label.textContent = text;
  const key = document.createElement('kbd');
  key.textContent = shortcut;
  item.append(label, key);
  return item;
}

// Menus hold the items the page has actions for; the File menu starts with fileItems.
export function buildMenus(
  bar: HTMLElement,
  tools: HTMLElement,
  table: CommandTable,
  actions: Record<string, () => void>,
  fileItems: HTMLElement[],
): void {
  for (const menu of table.menus) {
    const names = menu.items.filter((name) => name === '-' || name in actions);
    if (!names.some((name) => name !== '-')) continue;
    const details = document.createElement('details');
    details.className = 'menu';
    const summary = document.createElement('summary');
    summary.textContent = withoutMnemonic(menu.title);
    const list = document.createElement('div');
    list.className = 'menu-items';
    list.setAttribute('role', 'menu');
    names.forEach((name, i) => {
      if (name === '-') {
        if (i > 0 && names[i - 1] !== '-' && i < names.length - 1) list.append(document.createElement('hr'));
        return;
      }
      const item = menuItem(caption(table, name), table.items[name]?.shortcut ?? '', table.items[name]?.hint ?? '');
      item.id = `menu-${name}`;
      item.dataset.command = name;
      item.addEventListener('click', () => {
        close();
        actions[name]();
      });
      list.append(item);
    });
    if (summary.textContent === 'File') list.prepend(...fileItems, document.createElement('hr'));
    details.append(summary, list);
    const close = keyboardMenu(details, summary, list);
    // The File menu's own items (samples, the share link) close it as the others do.
    list.addEventListener('menu-close', close);
    bar.append(details);
  }
  document.addEventListener('click', (e) => {
    for (const open of document.querySelectorAll<HTMLDetailsElement>('details.menu[open]'))
      if (!open.contains(e.target as Node)) open.open = false;
  });
  // The desktop's tool bars, one after the other.
  for (const bar of table.toolBars) {
    if (tools.childElementCount > 0) tools.append(document.createElement('hr'));
    for (const name of bar.items.filter((item) => item === '-' || item in actions)) {
      if (name === '-') {
        tools.append(document.createElement('hr'));
        continue;
      }
      const button = document.createElement('button');
      button.dataset.command = name;
      button.textContent = caption(table, name);
      button.title = `${table.items[name]?.hint ?? ''} (${table.items[name]?.shortcut ?? ''})`;
      button.addEventListener('click', () => actions[name]());
      tools.append(button);
    }
  }
}

function matches(event: KeyboardEvent, shortcut: string): boolean {
  if (!shortcut) return false;
  const parts = shortcut.split('+');
  const key = parts.pop()!;
  const want = { Ctrl: false, Shift: false, Alt: false };
  for (const p of parts) want[p as keyof typeof want] = true;
  const names: Record<string, string> = { Ins: 'Insert', Del: 'Delete' };
  // With Alt (Option on a Mac) a letter types another character: the key it is on counts then.
  const pressed =
    event.key.toLowerCase() === (names[key] ?? key).toLowerCase() || (event.altKey && /^[A-Z]$/.test(key) && event.code === `Key${key}`);
  return event.ctrlKey === want.Ctrl && event.shiftKey === want.Shift && event.altKey === want.Alt && pressed;
}

// The command among names whose shortcut the key press is, if any.
export function commandOfKey(table: CommandTable, names: string[], event: KeyboardEvent): string | undefined {
  return names.find((name) => matches(event, table.items[name]?.shortcut ?? ''));
}
