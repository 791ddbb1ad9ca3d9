// Answers of /api/split as the page receives them, small enough to read.

export const LABELS = {
  rules: { trunk: '幹線', local: '地交線', special_section: '特定区間', train_zone: '電車特定', loop: '山手・環状線' },
  discounts: { child: '小児', student: '学割' },
  split_ticket_note: { title: '分割乗車券の使い方:', lines: ['降りずに乗り続けられます。', 'すべての乗車券を渡します。'] },
};

const ticket = (from, to, kmValue, rule, mark, fullFare, fare = fullFare) => ({
  from, to, ticketed_from: from, ticketed_to: to, km: kmValue, unit: '営業キロ', rule, mark, full_fare: fullFare, fare,
});

// 東京 to 御殿場 over 東海道 and 御殿場, split in three.
export function splitAnswer(discount = 'none') {
  const half = (fare) => (discount === 'child' ? Math.floor(fare / 20) * 10 : fare);
  return {
    from: '東京',
    to: '御殿場',
    discount,
    route: {
      lines: ['東海道', '御殿場'],
      junction: '国府津',
      km: 113.2,
      unit: '営業キロ',
      legs: [{ line: '東海道', from: '東京', to: '国府津' }, { line: '御殿場', from: '国府津', to: '御殿場' }],
    },
    through: { ...ticket('東京', '御殿場', 113.2, 'trunk', '', 1850, half(1850)), ticketed_from: '山手線内' },
    cheapest: {
      count: 3,
      total: 1680,
      saving: 170,
      tickets: [
        ticket('東京', '蒲田', 14.4, 'train_zone', '電', 210, half(210)),
        ticket('蒲田', '国府津', 62.6, 'trunk', '', 1170, half(1170)),
        ticket('国府津', '御殿場', 36.2, 'local', '地', 300, half(300)),
      ],
    },
  };
}

// A journey where the through ticket is the cheapest.
export function throughAnswer() {
  const answer = splitAnswer();
  answer.cheapest = { count: 1, total: 1850, saving: 0, tickets: [answer.through] };
  return answer;
}
