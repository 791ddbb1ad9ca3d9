// The size the survey's picture is shown at: scaled to the width it has
// ("fit", never larger than drawn) or at a zoom of its drawn size.

// The zooms offered, as the zoom control's values.
export const ZOOMS = ['fit', '0.5', '1', '1.5', '2'];

// {width, height} in whole pixels for a picture drawn at `natural`
// ({width, height}) shown at `zoom` (one of ZOOMS) in `available` pixels of
// width; the ratio of its sides kept.
export function surveySize(natural, zoom, available) {
  const scale = zoom === 'fit' ? Math.min(1, Math.max(available, 1) / natural.width) : Number(zoom);
  return { width: Math.round(natural.width * scale), height: Math.round(natural.height * scale) };
}

// The text a cell or a station shows on hover (its <title>), for a tap: the
// nearest <rect> or <circle> at or above the element tapped that has a title
// of its own, or null.
export function cellTitle(element) {
  for (let node = element; node; node = node.parentNode) {
    if (node.localName === 'rect' || node.localName === 'circle') {
      const title = [...node.children].find((child) => child.localName === 'title');
      return title ? title.textContent : null;
    }
  }
  return null;
}
