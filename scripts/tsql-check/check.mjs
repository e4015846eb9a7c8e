// Parses the T-SQL form of every statement in the terminal's catalog with node-sql-parser's
// transactsql dialect. Reads the catalog as JSON ([{name, tsql}]) on standard input, as
// tillfront-statements prints it. Exits 1 when a statement fails that is not a known rejection,
// or when a known rejection has started to parse or no longer exists.
import { readFileSync } from 'node:fs';
import parserBuild from 'node-sql-parser/build/transactsql.js';

// Statements SQL Server runs but this parser rejects: statement name -> why the parser is wrong,
// as ['StatementName', 'what the parser does not know']. None today.
const knownRejections = new Map([]);

// Qt binds :name placeholders; the T-SQL parser only knows @name variables. Quoted text,
// quoted names and comments are left alone, as Qt leaves them.
function qtPlaceholdersToVariables(sql) {
  let out = '';
  let i = 0;
  while (i < sql.length) {
    const c = sql[i];
    const closing = { "'": "'", '"': '"', '[': ']' }[c];
    if (closing) {
      let end = sql.indexOf(closing, i + 1);
      while (end !== -1 && closing !== ']' && sql[end + 1] === closing)
        end = sql.indexOf(closing, end + 2);
      end = end === -1 ? sql.length : end + 1;
      out += sql.slice(i, end);
      i = end;
    } else if (sql.startsWith('--', i) || sql.startsWith('/*', i)) {
      const [terminator, extra] = c === '-' ? ['\n', 0] : ['*/', 2];
      const end = sql.indexOf(terminator, i + 2);
      const stop = end === -1 ? sql.length : end + extra;
      out += sql.slice(i, stop);
      i = stop;
    } else if (c === ':' && sql[i - 1] !== ':' && /[A-Za-z0-9_]/.test(sql[i + 1] ?? '')) {
      out += '@';
      i += 1;
    } else {
      out += c;
      i += 1;
    }
  }
  return out;
}

function parserMessage(error) {
  const where = error.location ? ` (line ${error.location.start.line}, column ${error.location.start.column})` : '';
  return `${error.message}${where}`;
}

const catalog = JSON.parse(readFileSync(0, 'utf8'));
const parser = new parserBuild.Parser();
const problems = [];
let parsed = 0;
let known = 0;
const names = new Set();

for (const { name, tsql } of catalog) {
  names.add(name);
  const sql = qtPlaceholdersToVariables(tsql);
  let error = null;
  try {
    parser.astify(sql, { database: 'transactsql' });
  } catch (e) {
    error = e;
  }
  if (!error) {
    parsed += 1;
    if (knownRejections.has(name))
      problems.push(`${name}: parses now; take it off the known rejections`);
  } else if (knownRejections.has(name)) {
    known += 1;
  } else {
    problems.push(`${name}: ${parserMessage(error)}\n    ${sql}`);
  }
}
for (const name of knownRejections.keys()) {
  if (!names.has(name))
    problems.push(`${name}: listed as a known rejection but not in the catalog`);
}

for (const problem of problems)
  console.log(`FAILED ${problem}`);
console.log(`T-SQL check: ${catalog.length} statements, ${parsed} parse, ${known} known rejections, ${problems.length} problems`);
process.exit(problems.length === 0 && catalog.length > 0 ? 0 : 1);
