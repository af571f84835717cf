// What the browser keeps: the saved estimates, the work in progress, the price book and the
// enquiries waiting for a network, in one IndexedDB database.
export interface SavedEstimate {
  id: number;        // given by the database
  name: string;
  saved: number;     // milliseconds since 1970, when it was saved or renamed
  text: string;      // the save text, exactly as the engine writes it
}
export interface WaitingEnquiry {
  id: number;
  email: string;
  message: string;
  made: number;
}

const dbName = 'korvane';
type StoreName = 'saves' | 'outbox' | 'values';

let opened: Promise<IDBDatabase> | undefined;
function db(): Promise<IDBDatabase> {
  opened ??= new Promise((resolve, reject) => {
    const request = indexedDB.open(dbName, 1);
    request.onupgradeneeded = () => {
      const d = request.result;
      d.createObjectStore('saves', { keyPath: 'id', autoIncrement: true });
      d.createObjectStore('outbox', { keyPath: 'id', autoIncrement: true });
      d.createObjectStore('values');
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  return opened;
}

async function run<T>(store: StoreName, mode: IDBTransactionMode, act: (s: IDBObjectStore) => IDBRequest): Promise<T> {
  const d = await db();
  return new Promise<T>((resolve, reject) => {
    const tx = d.transaction(store, mode);
    const request = act(tx.objectStore(store));
    // Resolved once the transaction is on disk, not when the request is merely answered.
    tx.oncomplete = () => resolve(request.result as T);
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error ?? new Error('The browser refused to store it.'));
  });
}

export const saves = {
  // Newest first.
  all: async () => (await run<SavedEstimate[]>('saves', 'readonly', (s) => s.getAll())).sort((a, b) => b.saved - a.saved || b.id - a.id),
  add: (name: string, text: string) => run<number>('saves', 'readwrite', (s) => s.add({ name, text, saved: Date.now() })),
  put: (save: SavedEstimate) => run<number>('saves', 'readwrite', (s) => s.put(save)),
  remove: (id: number) => run<void>('saves', 'readwrite', (s) => s.delete(id)),
};

export const outbox = {
  all: () => run<WaitingEnquiry[]>('outbox', 'readonly', (s) => s.getAll()),
  add: (email: string, message: string) => run<number>('outbox', 'readwrite', (s) => s.add({ email, message, made: Date.now() })),
  remove: (id: number) => run<void>('outbox', 'readwrite', (s) => s.delete(id)),
};

// Single values: the kept work, the price book, the enquiry form's fields.
export const values = {
  get: <T>(key: string) => run<T | undefined>('values', 'readonly', (s) => s.get(key)),
  set: (key: string, value: unknown) => run<void>('values', 'readwrite', (s) => s.put(value, key)),
  remove: (key: string) => run<void>('values', 'readwrite', (s) => s.delete(key)),
};
