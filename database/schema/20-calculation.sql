-- Calculation periods, calculated events, references and schedules, averages, the register: tables (each whole, with every column the reports added) and
-- the reference rows they ship with.

-- ===================================================================
-- Calculation periods and calculated events
-- ===================================================================
CREATE TABLE PERIODOCALCULO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOTIPOCALC     INTEGER NOT NULL,
  DESCRPERCALCULO    VARCHAR(60),
  COMPET             DATE NOT NULL,             -- first day of the month
  DATAINICIAL        DATE,
  DATAFINAL          DATE,
  DATAPGTO           DATE,
  CODIGOPERCALCULOAGRUPADOR INTEGER,
  CODIGOSINDDISSIDIOEMP INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO),
  -- The payroll's own dates (the register's title shows them) and how the
  -- previous month was assessed.
  DATAINICIALFOLHA DATE,
  DATAFINALFOLHA DATE,
  TIPOAPURACAOANTERIOR SMALLINT DEFAULT 0,
  -- The complementary document of a differences period (1 differences of
  -- salary, 3 other): which GPS kind its compensations are read from.
  TIPODCTOCOMPL SMALLINT,
  -- An agreement's differences period (kind 7) paid with the monthly
  -- payroll (1) or on its own (0).
  INTEGRADOFOLHA SMALLINT DEFAULT 0,
  -- A complementary period: the period (company and code) it complements.
  CODIGOEMPRESACOMPL INTEGER,
  CODIGOPERCALCCOMPL INTEGER
);
CREATE TABLE CALCULOEVENTO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  REFEREVENTO        NUMERIC(18,2),
  VALOREVENTO        NUMERIC(18,2) NOT NULL,
  BASEEVENTO         NUMERIC(18,2),
  COMPLEMENTAR       SMALLINT DEFAULT 0,
  ORIGEMCALCULO      SMALLINT DEFAULT 1,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, COMPLEMENTAR)
);
-- One contract's events over its periods (the absences of an acquisition
-- period, a year's incomes, the voucher discounts of a month), which many
-- reports read row by row: without it each such read walks the company's
-- whole payroll.
CREATE INDEX CALCULOEVENTO_CONTRATO ON CALCULOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR);
-- A period's events in every company of a processing group (the group's
-- companies are not the key's first column there): the period's rows, not
-- the office's history.
CREATE INDEX CALCULOEVENTO_PERIODO ON CALCULOEVENTO (CODIGOPERCALCULO);
-- A few events over a range of periods (the accumulated events listing): the
-- selected events' rows of each period, not every event of the periods.
CREATE INDEX CALCULOEVENTO_EVENTO ON CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOEVENTO);
CREATE TABLE CALCULOPROF (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOPROFTIPOAULA INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  COMPLEMENTAR       SMALLINT DEFAULT 0,
  QTDEAULAS          NUMERIC(18,2),
  VALOREVENTO        NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOPROFTIPOAULA, CODIGOEVENTO, COMPLEMENTAR),
  -- Teacher calculation rows of a termination.
  SEQ INTEGER DEFAULT 0,
  DATAINICIAL DATE,
  DATAINICIALFERIAS DATE,
  RESILICAOSEQ INTEGER DEFAULT 0,
  BASEEVENTO NUMERIC(18,2),
  REFEREVENTO NUMERIC(18,2),
  ORIGEMDADO SMALLINT DEFAULT 0,
  -- The vacation receipt (its sequence) a teacher row of a vacation belongs to.
  SEQRECIBOFERIAS INTEGER
);
-- A teacher's class-type events of one contract over its periods (the
-- termination statement's teacher lines), read per contract.
CREATE INDEX CALCULOPROF_CONTRATO ON CALCULOPROF (CODIGOEMPRESA, CODIGOFUNCCONTR);
CREATE TABLE MEMORIACALCULO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  SEQ                INTEGER NOT NULL,
  COMPLEMENTAR       SMALLINT DEFAULT 0,
  DESCFORMULA        VARCHAR(500),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, SEQ)
);

-- ===================================================================
-- Event references and work schedules (reference texts, hours into days)
-- ===================================================================

-- A company's reference set-up: the hour format of its event references
-- (HORACENT '1' centesimal, else hh:mm; ARRENDCENTHORA '1' rounds centesimal
-- hours) and the FormatFloat pictures of day, percentage and plain-number
-- references. A company without a row uses hh:mm and "#,##0.00".
CREATE TABLE EMPRESAREFEREVENTO (
  CODIGOEMPRESA      INTEGER NOT NULL PRIMARY KEY,
  HORACENT           CHAR(1) DEFAULT '0',
  ARRENDCENTHORA     CHAR(1) DEFAULT '0',
  MASCDIAS           VARCHAR(30),
  MASCPERCENTUAL     VARCHAR(30),
  MASCNUMERO         VARCHAR(30)
);

-- Work schedules; loads in minutes (FUNCESCALA gives a contract's schedule
-- from a date on).
CREATE TABLE ESCALA (
  CODIGOESCALA       INTEGER NOT NULL PRIMARY KEY,
  DESCRESCALA        VARCHAR(60),
  CARGAHORMENSAL     INTEGER,
  CARGAHORSEMANAL    INTEGER,
  CARGAHORDIARIA     INTEGER
);

-- ===================================================================
-- Work schedules, holidays, time cards, teacher timetables
-- ===================================================================

-- A timetable: the kind of day it makes (TIPOHORARIO 1 normal, 2 day off,
-- 3 holiday, 4 compensated, 5 weekly rest) and, in HORARIODETALHE, one row
-- per worked block (entry and exit in minutes after midnight; NUMEROHORAS
-- the block's minutes). A day off or weekly rest has no block.
CREATE TABLE HORARIO (
  CODIGOHORARIO      INTEGER NOT NULL PRIMARY KEY,
  DESCRHORARIO       VARCHAR(60),
  TIPOHORARIO        SMALLINT DEFAULT 1 NOT NULL
);
CREATE TABLE HORARIODETALHE (
  CODIGOHORARIO      INTEGER NOT NULL,
  SEQ                INTEGER NOT NULL,
  HORAENTRADA        INTEGER NOT NULL,
  HORASAIDA          INTEGER NOT NULL,
  NUMEROHORAS        INTEGER,
  PRIMARY KEY (CODIGOHORARIO, SEQ)
);
-- The days of a schedule's model week or weeks, in date order; a day's
-- weekday is its date's. A weekly schedule has 7 rows, one of N weeks 7N
-- (one weekly rest a week); a schedule that is not weekly (12x36) has as many
-- rows as its cycle and repeats them from the contract's FUNCESCALA start.
CREATE TABLE ESCALADETALHE (
  CODIGOESCALA       INTEGER NOT NULL,
  DATA               DATE NOT NULL,
  CODIGOHORARIO      INTEGER NOT NULL,
  PRIMARY KEY (CODIGOESCALA, DATA)
);
-- Holidays: of one company, or of all companies when CODIGOEMPRESA is null.
CREATE TABLE FERIADO (
  DATAFERIADO        DATE NOT NULL,
  DESCRFERIADO       VARCHAR(60),
  CODIGOEMPRESA      INTEGER
);

-- ===================================================================
-- Averages engine: how an averaged event is computed
-- ===================================================================

-- The source events an averaged event (EVENTO.CODIGOPROCED 23, 24, 25, 26,
-- 48, 49, 89 or 92) averages over the months calculated before: TIPOMEDIA
-- 'H' averages the references (minutes), 'V' the values. PERCENTUAL is the
-- add-on of the hour value of an hour average (50 for overtime at 50%);
-- CODIGOINDICE corrects a value average month by month (none: no correction).
CREATE TABLE EVENTOMEDIA (
  CODIGOEVENTO       INTEGER NOT NULL,
  CODIGOEVENTOBASE   INTEGER NOT NULL,
  TIPOMEDIA          CHAR(1) DEFAULT 'V' NOT NULL,
  PERCENTUAL         NUMERIC(18,4) DEFAULT 0,
  CODIGOINDICE       INTEGER,
  PRIMARY KEY (CODIGOEVENTO, CODIGOEVENTOBASE)
);

-- The options weighed for an averaged event: the months looked back and the
-- divisor (1 the months of the window, 2 the months that have a value). The
-- option of highest value is used.
CREATE TABLE EVENTOMEDIAOPCAO (
  CODIGOEVENTO       INTEGER NOT NULL,
  MESES              INTEGER NOT NULL,
  TIPODIVISOR        SMALLINT DEFAULT 1 NOT NULL,
  PRIMARY KEY (CODIGOEVENTO, MESES, TIPODIVISOR)
);

-- Correction indexes of value averages and their factor per competence.
CREATE TABLE INDICECORRECAO (
  CODIGOINDICE       INTEGER NOT NULL PRIMARY KEY,
  DESCRINDICE        VARCHAR(60) NOT NULL
);
CREATE TABLE INDICECORRECAOFATOR (
  CODIGOINDICE       INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  FATOR              NUMERIC(18,6) NOT NULL,
  PRIMARY KEY (CODIGOINDICE, COMPET)
);

-- ===================================================================
-- Termination statement: termination and event settings, simulated and
-- reinstated terminations, their teacher rows and vacation data, the
-- unions' average exceptions and the companies' event settings
-- ===================================================================

-- Events a union leaves out of the averages. A rule (SEQEXCECAOMEDIA) lists
-- its events in SINDEXCECAOMEDIAEVENTO; a rule naming no averaged event
-- holds for every averaged event. CODIGOEVENTO keeps the one-event form the
-- termination statements join on (0 for a rule kept by its event list).
CREATE TABLE SINDEXCECAOMEDIA (
  CODIGOSIND         INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  PRIMARY KEY (CODIGOSIND, CODIGOEVENTO),
  SEQEXCECAOMEDIA    INTEGER DEFAULT 1 NOT NULL
);
CREATE TABLE SINDEXCECAOMEDIAEVENTO (
  CODIGOSIND         INTEGER NOT NULL,
  SEQEXCECAOMEDIA    INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  PRIMARY KEY (CODIGOSIND, SEQEXCECAOMEDIA, CODIGOEVENTO)
);

-- ===================================================================
-- Calculation register: the rules of the totals provider
-- ===================================================================

-- One row per rule number of the register's rule texts ("rol(104)"). The
-- provider sums the period's calculated events of the contracts in scope:
--   ESCOPO     'F' the current contract (the tree's current node while the
--              register is in summary mode), 'Q' the tree's current node,
--              'G' the whole company.
--   FORMA      with PARAMETRO (items separated by ";"):
--              'E' sum of the event values whose structure (CODIGOESTRUT)
--                  begins with one of the items; an item "=n" is event n;
--                  an item ending in "@k" counts only in a period of
--                  calculation kind k, "@!k" only in one of another kind (a
--                  vacation period, kind 3, withholds its INSS under the
--                  month's structure 07.01.01: its base is the vacation's)
--              'B' the same sum of the events' bases
--              'R' the same sum of the events' references
--              'T' sum of the event values whose type (TIPOEVENTO) is one of
--                  the characters (a letter or a kind's digit: the
--                  provents are P, 1 and 5, the advantages 2, the discounts
--                  D, 3 and 6, as the totals 5021 to 5023 count them);
--                  events from 4999 on (the calculation's own
--                  totals) are left out
--              'N' number of contracts
--              'C' a column of the contract: VALORSAL, TIPOSAL, HORASMES,
--                  PROFESSOR, VALORAULA, CODIGOTIPOCONTR, CODIGOSIT, DATAADM,
--                  DATADEM, AFASTAMENTO (leave periods in the competence),
--                  MATRICULA
--              'K' the constant VALOR (rates and settings)
--              'A' a rate of the company's GPS table in force at the period:
--                  the column PARAMETRO of TAXAENCARGOS (PERCPARTEEMP,
--                  PERCENTFINANC, PERCSAT, FAP, PERCTERCEIROS), VALOR when
--                  the period is not found (the view itself falls back to
--                  these rules' VALOR for a company without a GPS table)
--              'X' an expression of other rules, in the register's rule
--                  language ("rol(100)-rol(102)")
--   TIPOTEXTO  'V' money ("1.234,50"), 'Q' count or rate (shortest decimal
--              text), 'T' text (dates, periods).
--   CHAVE      what k selects in rol(n;k): TIPOCONTR, SIT, ESTAB, TIPOAULA.
-- rol(n;d;k) selects by dimension d: 1 contract type, 2 situation,
-- 3 establishment, 4 class type.
CREATE TABLE RELCALCREGRA (
  NUMREGRA           INTEGER NOT NULL PRIMARY KEY,
  DESCRREGRA         VARCHAR(100) NOT NULL,
  ESCOPO             CHAR(1) DEFAULT 'F' NOT NULL,
  FORMA              CHAR(1) NOT NULL,
  PARAMETRO          VARCHAR(200),
  TIPOTEXTO          CHAR(1) DEFAULT 'V' NOT NULL,
  CHAVE              VARCHAR(20),
  VALOR              NUMERIC(18,4)
);

-- Contract data of the employee heading and the event lines.
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (3, 'Data de admissão', 'F', 'C', 'DATAADM', 'T');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (4, 'Forma de pagamento (1 mensal, 2 por aula)', 'F', 'C', 'TIPOSAL', 'Q');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (6, 'Valor da aula', 'F', 'C', 'VALORAULA', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (20, 'Período de afastamento na competência', 'F', 'C', 'AFASTAMENTO', 'T');
-- Employee totals and tax bases.
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (100, 'Total de proventos e vantagens', 'F', 'T', 'P125', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (101, 'Total de eventos informativos', 'F', 'T', 'O', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (102, 'Total de descontos', 'F', 'T', 'D36', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (103, 'Líquido', 'F', 'X', 'rol(100)-rol(102)', 'V');
-- A vacation or 13th-salary period calculated apart keeps its IRRF base on
-- a silent line (98.03.02 the vacation's, 98.03.03 the 13th's, the vacation's
-- tax on 98.03.04) and the 13th's FGTS on 98.01.04 (base and deposit), so the
-- columns of those periods read them as well.
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (104, 'Base IRRF normal', 'F', 'B', '07.02.01', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (1041, 'Deduções da base IRRF normal', 'F', 'E', '07.02.91', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (1042, 'Acréscimos à base IRRF normal', 'F', 'E', '07.02.92', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (105, 'Base IRRF 13º', 'F', 'B', '07.02.02;98.03.03', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (1051, 'Deduções da base IRRF 13º', 'F', 'E', '07.02.93', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (106, 'Base IRRF férias', 'F', 'B', '07.02.03;98.03.02', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (1061, 'Deduções da base IRRF férias', 'F', 'E', '07.02.94', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (107, 'Base IRRF participação nos lucros', 'F', 'B', '07.02.04', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (108, 'Base INSS normal com férias', 'F', 'B', '07.01.01;07.01.03', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (109, 'Base INSS 13º', 'F', 'B', '07.01.02;98.02.04', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (110, 'Base INSS férias', 'F', 'B', '07.01.03;07.01.01@3', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (111, 'Base FGTS GFIP', 'F', 'E', '08.01.01', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (112, 'FGTS GFIP', 'F', 'E', '08.01.02', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (113, 'Base FGTS GRRF', 'F', 'E', '08.03.01', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (114, 'FGTS GRRF', 'F', 'E', '08.03.02', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (115, 'Base PIS', 'F', 'E', '08.05.01', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (116, 'PIS', 'F', 'E', '08.05.02', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (117, 'Base INSS empresa normal', 'F', 'B', '07.01.01@!3', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (118, 'Base INSS empresa férias', 'F', 'B', '07.01.03;07.01.01@3', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (119, 'Base INSS empresa 13º', 'F', 'B', '07.01.02;98.02.04', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (128, 'Base FGTS GFIP 13º', 'F', 'B', '08.02.01;98.01.04', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (129, 'FGTS GFIP 13º', 'F', 'E', '08.02.02;98.01.04', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (130, 'Base FGTS GRRF 13º', 'F', 'E', '08.04.01', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (131, 'FGTS GRRF 13º', 'F', 'E', '08.04.02', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (476, 'Adiantamentos abatidos do líquido', 'F', 'E', '02.09', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (506, 'Base da diferença de teto do vale-alimentação', 'F', 'E', '08.09.01', 'V');
-- Group totals and tax bases: the employee rules over the node.
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (150, 'Total de proventos do grupo', 'Q', 'X', 'rol(100)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (151, 'Total de eventos informativos do grupo', 'Q', 'X', 'rol(101)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (152, 'Total de descontos do grupo', 'Q', 'X', 'rol(102)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (153, 'Líquido do grupo', 'Q', 'X', 'rol(103)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (154, 'Base IRRF normal do grupo', 'Q', 'X', 'rol(104)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (1541, 'Deduções da base IRRF normal do grupo', 'Q', 'X', 'rol(1041)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (1542, 'Acréscimos à base IRRF normal do grupo', 'Q', 'X', 'rol(1042)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (155, 'Base IRRF 13º do grupo', 'Q', 'X', 'rol(105)-rol(1051)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (156, 'Base IRRF férias do grupo', 'Q', 'X', 'rol(106)-rol(1061)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (157, 'Base IRRF participação nos lucros do grupo', 'Q', 'X', 'rol(107)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (158, 'Base INSS normal do grupo', 'Q', 'X', 'rol(108)-rol(110)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (159, 'Base INSS 13º do grupo', 'Q', 'X', 'rol(109)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (160, 'Base INSS férias do grupo', 'Q', 'X', 'rol(110)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (161, 'Base FGTS GFIP do grupo', 'Q', 'X', 'rol(111)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (162, 'FGTS GFIP do grupo', 'Q', 'X', 'rol(112)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (163, 'Base FGTS GRRF do grupo', 'Q', 'X', 'rol(113)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (164, 'FGTS GRRF do grupo', 'Q', 'X', 'rol(114)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (165, 'Base PIS do grupo', 'Q', 'X', 'rol(115)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (166, 'PIS do grupo', 'Q', 'X', 'rol(116)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (167, 'Base INSS empresa normal do grupo', 'Q', 'X', 'rol(117)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (168, 'Base INSS empresa férias do grupo', 'Q', 'X', 'rol(118)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (169, 'Base INSS empresa 13º do grupo', 'Q', 'X', 'rol(119)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE) VALUES (170, 'Quantidade de contratos do grupo', 'Q', 'N', NULL, 'Q', 'TIPOCONTR');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (185, 'Base FGTS GFIP 13º do grupo', 'Q', 'X', 'rol(128)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (186, 'FGTS GFIP 13º do grupo', 'Q', 'X', 'rol(129)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (187, 'Base FGTS GRRF 13º do grupo', 'Q', 'X', 'rol(130)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (188, 'FGTS GRRF 13º do grupo', 'Q', 'X', 'rol(131)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (477, 'Adiantamentos abatidos do líquido do grupo', 'Q', 'X', 'rol(476)', 'V');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO) VALUES (507, 'Base da diferença de teto do vale-alimentação do grupo', 'Q', 'X', 'rol(506)', 'V');
-- Summary by situation, keyed by the situation code: rol(401;k). The
-- situation's provents (401 + 402) and net take every provent the payroll
-- pays, by kind, as the contract summary does (the catalogue files the 13th
-- salary under 05, the salary advance under 06 and discounts such as the
-- transport voucher's under 01, so a reading by structure would miss or
-- misplace them); no structure of it holds provents outside the net (04),
-- and the advance's recovery (02.06) is the other discount.
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE) VALUES (401, 'Proventos da situação', 'Q', 'T', 'P125', 'V', 'SIT');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE) VALUES (402, 'Proventos de férias e 13º da situação', 'Q', 'E', '04', 'V', 'SIT');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE) VALUES (403, 'Descontos da situação', 'Q', 'T', 'D', 'V', 'SIT');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE) VALUES (404, 'Eventos informativos da situação', 'Q', 'T', 'O', 'V', 'SIT');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE) VALUES (405, 'Outros proventos da situação', 'Q', 'E', '04', 'V', 'SIT');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE) VALUES (406, 'Outros descontos da situação', 'Q', 'E', '02.06', 'V', 'SIT');
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE) VALUES (407, 'Quantidade de trabalhadores da situação', 'Q', 'N', NULL, 'Q', 'SIT');

-- ===================================================================
-- Termination statement: averages exceptions by months, acquisition
-- periods and absences
-- ===================================================================

-- The months counts of a union's averages exceptions: options of those
-- months are the ones the statements show as discarded.
CREATE TABLE SINDEXCECAOMEDIADET (
  CODIGOSIND         INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  MESESMEDIA         INTEGER NOT NULL,
  PRIMARY KEY (CODIGOSIND, CODIGOEVENTO, MESESMEDIA)
);

-- ===================================================================
-- Calculation register: event lines, employee heading and summaries
-- ===================================================================

-- Hour references (CALCULOEVENTO.REFEREVENTO and the other REFEREVENTO
-- columns of events whose EVENTO.REFEREVENTO kind is '2') are minutes, the
-- unit the reference formatters and the schedules' loads use: 600 prints
-- "10:00".

-- The collective-agreement differences of a period, by the competence each
-- row corrects; the grouping number ties provents and discounts of one
-- assessment. CALCULOEVENTO keeps the period's sums.
CREATE TABLE CALCULODIFERENCA (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  COMPETDIFERENCA    DATE NOT NULL,
  GRUPODIFERENCA     INTEGER DEFAULT 0,
  REFEREVENTO        NUMERIC(18,2),
  VALOREVENTO        NUMERIC(18,2) NOT NULL,
  BASEEVENTO         NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, COMPETDIFERENCA)
);

-- Health-plan charges of a period (CODIGOOUTEMP: the plan's operator; the
-- vacation columns set for a charge on a vacation receipt).
CREATE TABLE CALCULOPLANOSAUDE (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOOUTEMP       INTEGER,
  NOMEBENEF          VARCHAR(100),
  TIPODESPESA        SMALLINT DEFAULT 1,        -- 1 mensalidade, 2 coparticipação, 3 adicional, 4 reembolso
  VALOR              NUMERIC(18,2) NOT NULL,
  DATAINICIALFERIAS  DATE,
  DATAFINALFERIAS    DATE,
  DATAABONO          DATE,
  DIASFERIAS         INTEGER,
  DIASABONO          INTEGER,
  COMPLEMENTAR       SMALLINT,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, SEQ)
);

-- Judicial alimony paid in a period (the event's structure 97.02.02 is the
-- alimony on vacation; TIPOPGTO 1: a percentage PERCVALOR, else a fixed value).
CREATE TABLE CALCULOPENSAO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  NOMEBENEF          VARCHAR(100),
  TIPOPGTO           SMALLINT DEFAULT 1,
  PERCVALOR          NUMERIC(18,4),
  VALOR              NUMERIC(18,2) NOT NULL,
  DATAINICIALFERIAS  DATE,
  DATAFINALFERIAS    DATE,
  DATAABONO          DATE,
  DIASFERIAS         INTEGER,
  DIASABONO          INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, SEQ),
  -- The beneficiary (PENSAOJUD) an alimony amount is paid to, the termination
  -- (its complement) or the vacation receipt (its sequence) it belongs to. A
  -- termination's amounts carry the calculation period 0.
  CODIGOBENEF INTEGER,
  COMPLEMENTAR SMALLINT DEFAULT 0,
  SEQRECIBOFERIAS INTEGER,
  -- The day the amount was paid to the beneficiary.
  DATAPGTO DATE
);
-- One contract's alimony payments over its periods (the beneficiaries of
-- the income declarations), read per contract.
CREATE INDEX CALCULOPENSAO_CONTRATO ON CALCULOPENSAO (CODIGOEMPRESA, CODIGOFUNCCONTR);

-- Employments a person declares outside the payroll's companies, per
-- contract and competence, with the order the INSS is calculated in and the
-- indicator of the INSS discount (1 on the remuneration, 2 on the difference
-- up to the ceiling, 3 none: the ceiling is reached elsewhere).
CREATE TABLE MULTIPLOVINCULO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  SEQ                INTEGER NOT NULL,
  INSCEMPRESA        VARCHAR(20),
  NOMEEMPRESA        VARCHAR(100),
  CATEGESOCIAL       INTEGER,
  VALORSAL           NUMERIC(18,2),
  ORDEMCALCULO       INTEGER,
  INDDESCINSS        SMALLINT DEFAULT 1,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPET, SEQ)
);

-- ===================================================================
-- Calculation register: band tables, union debts and deductions, employer
-- contributions computed the eSocial way, DCTFWeb statement, payroll audits
-- and FGTS Digital
-- ===================================================================

-- The contract's place in a period (the FUNCLOCAL row in force).
CREATE TABLE FUNCPERCALCULO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATALOCAL          DATE NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR),
  -- The position, salary (date and sequence) and union rows in force for
  -- the period.
  DATACARGO DATE,
  DATASALARIO DATE,
  SEQFUNCSALARIO INTEGER,
  CODIGOSIND INTEGER,
  -- The day the contract's pay of the period was paid (the receipts of
  -- amounts deducted in the period print it).
  DATAPGTOFOLHA DATE
);
-- A contract's periods (its payment dates over a year, its place in each
-- period), read per contract.
CREATE INDEX FUNCPERCALCULO_CONTRATO ON FUNCPERCALCULO (CODIGOEMPRESA, CODIGOFUNCCONTR);
-- A period's contracts in every company of a processing group.
CREATE INDEX FUNCPERCALCULO_PERIODO ON FUNCPERCALCULO (CODIGOPERCALCULO);
-- Whether a period paid any of its contracts within a range of dates (the
-- withholdings of a payment range read only the periods that paid in it).
CREATE INDEX FUNCPERCALCULO_PAGAMENTO ON FUNCPERCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, DATAPGTOFOLHA);

-- Rules of the register's event lines, employee blocks and summaries. 'P'
-- is the scope of the GPS rows (the node's contracts of the GPS row's
-- establishment); CHAVE SEGURADO keys by the kind of insured person ('0'
-- employees, '1' self-employed). Rates are the company-wide constants of
-- the sample payroll. The payroll keeps no payments to self-employed
-- workers or other companies: their rules are constants 0.
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (11, 'Dias do contrato de experiência', 'F', 'C', 'DIASEXPERIENCIA', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (12, 'Dias de prorrogação da experiência', 'F', 'C', 'DIASPRORROGACAO', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (50, 'Data de demissão', 'F', 'C', 'RESCDATA', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (51, 'Rescisão complementar', 'F', 'C', 'RESCCOMPL', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (52, 'Causa da rescisão', 'F', 'C', 'RESCCAUSA', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (53, 'Descrição da causa da rescisão', 'F', 'C', 'RESCDESCRCAUSA', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (54, 'Data do aviso prévio', 'F', 'C', 'RESCDATAAVISO', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (55, 'Tipo do aviso prévio', 'F', 'C', 'RESCTIPOAVISO', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (56, 'Dias de saldo de salário', 'F', 'C', 'RESCDIASSALDO', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (57, 'Dias de aviso indenizado', 'F', 'C', 'RESCDIASAVISOINDEN', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (58, 'Dias de aviso reavido', 'F', 'C', 'RESCDIASAVISOREAVIDO', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (70, 'Período aquisitivo das férias no período', 'F', 'C', 'FERIASPERAQUIS', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (71, 'Dias de férias', 'F', 'C', 'FERIASDIAS', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (72, 'Dias de abono pecuniário', 'F', 'C', 'FERIASDIASABONO', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (73, 'Período de gozo das férias', 'F', 'C', 'FERIASGOZO', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (74, 'Data do abono pecuniário', 'F', 'C', 'FERIASDATAABONO', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (75, 'Data de pagamento das férias', 'F', 'C', 'FERIASDATAPGTO', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (76, 'Data de retorno ao trabalho', 'F', 'C', 'FERIASRETORNO', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (120, 'Provisão de férias do mês', 'F', 'E', '09.07.01', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (121, 'INSS da provisão de férias', 'F', 'E', '09.07.02', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (122, 'FGTS da provisão de férias', 'F', 'E', '09.07.03', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (123, 'PIS da provisão de férias', 'F', 'E', '09.07.04', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (124, 'Provisão de 13º do mês', 'F', 'E', '09.08.01', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (125, 'INSS da provisão de 13º', 'F', 'E', '09.08.02', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (126, 'FGTS da provisão de 13º', 'F', 'E', '09.08.03', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (127, 'PIS da provisão de 13º', 'F', 'E', '09.08.04', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (173, 'INSS descontado dos segurados', 'F', 'E', '07.01;98.02.04', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (174, 'INSS parte empresa', 'Q', 'X', '(rol(117)+rol(118)+rol(119))*rol(454)/100', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (175, 'Adicional de entidade financeira', 'Q', 'X', '(rol(117)+rol(118)+rol(119))*rol(455)/100', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (176, 'RAT com o acréscimo do FAP', 'Q', 'X', '(rol(117;5;0)+rol(118;5;0)+rol(119;5;0))*rol(456)/100*rol(463)', 'V', 'SEGURADO', NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (177, 'Terceiros (outras entidades)', 'Q', 'X', '(rol(117;5;0)+rol(118;5;0)+rol(119;5;0))*rol(458)/100', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (178, 'INSS de diretores e contribuintes individuais', 'F', 'E', '07.03', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (180, 'Salário-família', 'F', 'E', '01.09.01', 'V', 'SEGURADO', NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (181, 'Salário-maternidade', 'F', 'E', '01.07.02', 'V', 'SEGURADO', NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (182, 'INSS a recolher antes das deduções de terceiros', 'Q', 'X', 'rol(173)+rol(174)+rol(175)+rol(176)+rol(177)+rol(178)-rol(180)-rol(181)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (197, 'Compensações de INSS', 'F', 'E', '97.90', 'V', 'SEGURADO', NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (368, 'Acréscimo do FAP sobre o RAT', 'Q', 'X', '(rol(117;5;0)+rol(118;5;0)+rol(119;5;0))*rol(456)/100*(rol(463)-1)', 'V', 'SEGURADO', NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (454, 'Alíquota patronal (%)', 'G', 'A', 'PERCPARTEEMP', 'Q', NULL, 20);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (455, 'Alíquota adicional de entidade financeira (%)', 'G', 'A', 'PERCENTFINANC', 'Q', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (456, 'Alíquota RAT (%)', 'G', 'A', 'PERCSAT', 'Q', NULL, 2);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (457, 'Alíquota de diretores e contribuintes individuais (%)', 'G', 'K', NULL, 'Q', NULL, 20);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (458, 'Alíquota de terceiros (%)', 'G', 'A', 'PERCTERCEIROS', 'Q', NULL, 5.8);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (463, 'Fator acidentário de prevenção', 'G', 'A', 'FAP', 'Q', NULL, 1);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (461, 'INSS de outros pagamentos', 'F', 'E', '07.04', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (481, 'Adicional de aposentadoria especial', 'F', 'E', '07.05', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (484, 'Outras deduções da GPS', 'F', 'E', '97.03', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (504, 'Contribuição sobre a produção rural', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (505, 'Contribuição sobre a receita de espetáculos', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (482, 'INSS empresa sobre pagamentos a cooperativas', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (351, 'INSS da GPS antes das deduções', 'P', 'X', 'rol(173)+rol(174)+rol(175)+rol(176)+rol(178)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (352, 'Entidade financeira da GPS', 'P', 'X', 'rol(175)', 'V', 'SEGURADO', NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (353, 'RAT e FAP da GPS', 'P', 'X', 'rol(176)', 'V', 'SEGURADO', NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (354, 'Diretores e contribuintes individuais da GPS', 'P', 'X', 'rol(178)', 'V', 'SEGURADO', NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (355, 'Cooperativas da GPS', 'P', 'K', NULL, 'V', 'SEGURADO', 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (356, 'Terceiros da GPS', 'P', 'X', 'rol(177)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (357, 'Parte empresa da GPS', 'P', 'X', 'rol(174)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (358, 'Diretores da GPS', 'P', 'X', 'rol(178)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (359, 'Segurados da GPS', 'P', 'X', 'rol(173)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (361, 'Total da GPS', 'P', 'X', 'rol(351)+rol(177)-rol(180)-rol(181)-rol(197)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (363, 'Compensações da GPS', 'P', 'X', 'rol(197)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (462, 'Deduções da GPS', 'P', 'X', 'rol(180)+rol(181)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (365, 'Código da GPS', 'P', 'K', NULL, 'Q', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (262, 'Autônomos: Valor bruto (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (263, 'Autônomos: Descontos (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (264, 'Autônomos: Líquido (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (265, 'Autônomos: Base GPS (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (266, 'Autônomos: IRRF (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (267, 'Autônomos: Contribuição de terceiros (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (268, 'Autônomos: INSS (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (269, 'Autônomos: Valor bruto (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (270, 'Autônomos: Descontos (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (271, 'Autônomos: Líquido (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (272, 'Autônomos: Base GPS (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (273, 'Autônomos: IRRF (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (274, 'Autônomos: Contribuição de terceiros (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (275, 'Autônomos: INSS (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (298, 'Autônomos: Acréscimo RAT (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (299, 'Autônomos: Acréscimo RAT (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (465, 'Autônomos: INSS empresa (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (466, 'Autônomos: INSS empresa (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (467, 'Autônomos: INSS empresa (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (276, 'Autônomos: INSS retido de autônomos (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (277, 'Autônomos: Dedução de autônomos (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (468, 'Autônomos: Dedução de autônomos (a folha não guarda pagamentos a autônomos)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (291, 'Outras empresas: Valor bruto (a folha não guarda pagamentos a outras empresas)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (292, 'Outras empresas: Base INSS (a folha não guarda pagamentos a outras empresas)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (293, 'Outras empresas: Valor GPS (a folha não guarda pagamentos a outras empresas)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (294, 'Outras empresas: Valor bruto (a folha não guarda pagamentos a outras empresas)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (295, 'Outras empresas: Base INSS (a folha não guarda pagamentos a outras empresas)', 'G', 'K', NULL, 'V', NULL, 0);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (296, 'Outras empresas: Valor GPS (a folha não guarda pagamentos a outras empresas)', 'G', 'K', NULL, 'V', NULL, 0);
-- The IRRF, PIS and union-tax summaries close every group total, where the
-- summary switch is off: their rules take the tree's node ('Q'), so a group
-- shows its contracts' sums and the company total the company's.
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (193, 'IRRF normal retido', 'Q', 'E', '07.02.01;=902', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (194, 'IRRF 13º retido', 'Q', 'E', '07.02.02', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (195, 'IRRF férias retido', 'Q', 'E', '07.02.03;98.03.04', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (196, 'IRRF participação nos lucros retido', 'Q', 'E', '07.02.04', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (472, 'IRRF de outros rendimentos', 'Q', 'E', '07.02.05', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (451, 'Base PIS da folha', 'Q', 'X', 'rol(115)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (453, 'PIS da folha', 'Q', 'X', 'rol(116)', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (474, 'PIS por tipo de contrato', 'Q', 'E', '08.05.02', 'V', 'TIPOCONTR', NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (374, 'Contribuição sindical', 'Q', 'E', '02.06.01', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (375, 'Contribuição assistencial', 'Q', 'E', '02.06.02', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (376, 'Contribuição confederativa', 'Q', 'E', '02.06.03', 'V', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (377, 'Mensalidade sindical', 'Q', 'E', '02.06.04', 'V', NULL, NULL);

-- ===================================================================
-- Termination statement: form items, health plan, alimony and
-- collective-agreement differences
-- ===================================================================

-- Health-plan amounts calculated per contract, operator and beneficiary
-- (CODIGODEPEND null: the holder). TIPODESPESA: 1 monthly fee, 2 shared
-- cost, 3 additional, 4 reimbursement, 5 other. Rows of a termination carry
-- no calculation period; rows of a vacation receipt carry its key.
CREATE TABLE CALCULOFUNCPLANOSAUDE (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER,
  COMPLEMENTAR       SMALLINT DEFAULT 0,
  TIPODESPESA        SMALLINT DEFAULT 1 NOT NULL,
  CODIGOOUTEMP       INTEGER NOT NULL,
  CODIGODEPEND       INTEGER,
  DATAINICIAL        DATE,
  DATAINICIALFERIAS  DATE,
  SEQRECIBOFERIAS    INTEGER,
  VALOR              NUMERIC(18,2) NOT NULL,
  VALORBENFEMP       NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQ)
);

-- The differences an agreement grants, per contract, difference-calculation
-- period (PERIODOCALCULO of kind 5, grouped under one of kind 9) and event.
CREATE TABLE SINDDISSIDIOCALCULOPARCDET (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOSINDDISSIDIOEMP INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  BASEEVENTO         NUMERIC(18,2),
  VALOREVENTO        NUMERIC(18,2) NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOSINDDISSIDIOEMP, CODIGOPERCALCULO, CODIGOEVENTO)
);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (2, 'Matrícula', 'F', 'C', 'MATRICULA', 'T', NULL, NULL);
INSERT INTO RELCALCREGRA (NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR) VALUES (5, 'Salário contratual', 'F', 'C', 'VALORSAL', 'V', NULL, NULL);

-- ===================================================================
-- Social charges: INSS statement and INSS listings (period details)
-- ===================================================================

-- More about a period: the homologation date of an agreement's differences
-- and the span of competences the agreement covers.
CREATE TABLE PERIODOCALCULOOUTINF (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  DATAHOMOLG         DATE,
  PERIODOINICIAL     DATE,
  PERIODOFINAL       DATE,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO)
);

-- ===================================================================
-- Event listings: the 13th-salary provision
-- ===================================================================

-- The 13th-salary provision of a contract in a competence: the adjustment
-- and the month's amount, each with its INSS, FGTS and PIS.
CREATE TABLE PROVISAO13 (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  AJUSTE             NUMERIC(18,2) DEFAULT 0,
  MES                NUMERIC(18,2) DEFAULT 0,
  AJUSTEINSS         NUMERIC(18,2) DEFAULT 0,
  MESINSS            NUMERIC(18,2) DEFAULT 0,
  AJUSTEFGTS         NUMERIC(18,2) DEFAULT 0,
  MESFGTS            NUMERIC(18,2) DEFAULT 0,
  AJUSTEPIS          NUMERIC(18,2) DEFAULT 0,
  MESPIS             NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPET)
);
-- The 13th-salary provision of a contract split by apportionment unit
-- (other company and cost centre, each null when the row is not split by it).
CREATE TABLE PROVISAO13RAT (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  SEQ                INTEGER DEFAULT 1 NOT NULL,
  CODIGOOUTEMP       INTEGER,
  CODIGOCENTROCUSTO  BIGINT,
  AJUSTE NUMERIC(18,2) DEFAULT 0, MES NUMERIC(18,2) DEFAULT 0, DIFERPGTO NUMERIC(18,2) DEFAULT 0,
  AJUSTEINSS NUMERIC(18,2) DEFAULT 0, MESINSS NUMERIC(18,2) DEFAULT 0, DIFERPGTOINSS NUMERIC(18,2) DEFAULT 0,
  AJUSTEFGTS NUMERIC(18,2) DEFAULT 0, MESFGTS NUMERIC(18,2) DEFAULT 0, DIFERPGTOFGTS NUMERIC(18,2) DEFAULT 0,
  AJUSTEPIS NUMERIC(18,2) DEFAULT 0, MESPIS NUMERIC(18,2) DEFAULT 0, DIFERPGTOPIS NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPET, SEQ)
);

-- ===================================================================
-- Classic and apportioned registers: apportioned events
-- ===================================================================

-- The shares of a contract's calculated events over its apportionment units
-- (other company, cost centre, class type; each null when the share is not
-- split by it). Every event of an apportioned contract has its shares, the
-- special events included.
CREATE TABLE CALCULORATEIO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOOUTEMP       INTEGER,
  CODIGOCENTROCUSTO  BIGINT,
  CODIGOPROFTIPOAULA INTEGER,
  REFEREVENTO        NUMERIC(18,2),
  VALOREVENTO        NUMERIC(18,2),
  BASEEVENTO         NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, SEQ)
);
-- A period's shares in every company of a processing group.
CREATE INDEX CALCULORATEIO_PERIODO ON CALCULORATEIO (CODIGOPERCALCULO);

-- The events calculated for a call-up of an intermittent worker, by
-- competence (ORIGEMDADO as in CALCULOEVENTO's sources).
CREATE TABLE INTERMITENTEEVENTO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOCONVOCACAO   INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  BASEEVENTO         NUMERIC(18,2),
  REFEREVENTO        NUMERIC(18,2),
  VALOREVENTO        NUMERIC(18,2),
  ORIGEMDADO         SMALLINT DEFAULT 1,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOCONVOCACAO, COMPET, CODIGOEVENTO)
);
