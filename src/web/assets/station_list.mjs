// The list of station suggestions under a station field of the form: as the
// traveller types, the stations that fit (suggest.mjs), each name with its
// reading; a click or a tap, or the arrow keys and Enter, puts a name into
// the field. Escape, leaving the field or asking closes it. Names are put
// into the list as text (textContent), never as markup.
import { suggestStations } from './suggest.mjs';

export class StationList {
  // `stations`: [{name, reading}] of /api/stations?readings=1.
  constructor(input, stations) {
    this.input = input;
    this.stations = stations;
    this.active = -1;
    this.list = document.createElement('ul');
    this.list.id = `${input.id}-suggestions`;
    this.list.className = 'suggestions';
    this.list.setAttribute('role', 'listbox');
    this.list.hidden = true;
    input.after(this.list);
    input.setAttribute('role', 'combobox');
    input.setAttribute('aria-autocomplete', 'list');
    input.setAttribute('aria-controls', this.list.id);
    input.setAttribute('aria-expanded', 'false');
    input.addEventListener('input', () => this.update());
    input.addEventListener('keydown', (event) => this.key(event));
    input.addEventListener('blur', () => this.close());
    if (input.form) input.form.addEventListener('submit', () => this.close());
    // Pressing an item keeps the focus in the field; the click chooses it.
    this.list.addEventListener('mousedown', (event) => event.preventDefault());
    this.list.addEventListener('click', (event) => {
      const item = event.target.closest('li');
      if (item) this.choose(item.dataset.name);
    });
  }

  update() {
    const found = suggestStations(this.stations, this.input.value);
    if (found.length === 0 || (found.length === 1 && found[0].name === this.input.value)) {
      this.close();
      return;
    }
    this.list.replaceChildren(...found.map((station, index) => this.item(station, index)));
    this.active = -1;
    this.input.removeAttribute('aria-activedescendant');
    this.list.hidden = false;
    this.input.setAttribute('aria-expanded', 'true');
  }

  item(station, index) {
    const item = document.createElement('li');
    item.id = `${this.list.id}-${index}`;
    item.setAttribute('role', 'option');
    item.setAttribute('aria-selected', 'false');
    item.dataset.name = station.name;
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = station.name;
    item.append(name);
    if (station.reading) {
      const reading = document.createElement('span');
      reading.className = 'reading';
      reading.textContent = station.reading;
      item.append(reading);
    }
    return item;
  }

  key(event) {
    if (this.list.hidden) return;
    const count = this.list.children.length;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : -1;
      this.highlight(this.active < 0 && step < 0 ? count - 1 : (this.active + step + count) % count);
    } else if (event.key === 'Enter' && this.active >= 0) {
      event.preventDefault();  // chooses the name; a second Enter asks
      this.choose(this.list.children[this.active].dataset.name);
    } else if (event.key === 'Escape') {
      this.close();
    }
  }

  highlight(index) {
    [...this.list.children].forEach((item, i) => item.setAttribute('aria-selected', String(i === index)));
    this.active = index;
    const item = this.list.children[index];
    this.input.setAttribute('aria-activedescendant', item.id);
    item.scrollIntoView({ block: 'nearest' });
  }

  choose(name) {
    this.input.value = name;
    this.close();
  }

  close() {
    this.list.hidden = true;
    this.list.replaceChildren();
    this.active = -1;
    this.input.setAttribute('aria-expanded', 'false');
    this.input.removeAttribute('aria-activedescendant');
  }
}
