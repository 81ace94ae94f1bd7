-- Taxes, social charges, band tables, union and employer contributions: tables (each whole, with every column the reports added) and
-- the reference rows they ship with.

-- ===================================================================
-- Taxes and contributions
-- ===================================================================
CREATE TABLE FAIXAINSS (
  DATAINICIAL        DATE NOT NULL,
  CODIGOTABINSS      INTEGER NOT NULL,
  DESCRTABINSS       VARCHAR(60),
  TIPOFAIXA          SMALLINT NOT NULL,
  LIMITEDE           NUMERIC(18,2),
  LIMITEATE          NUMERIC(18,2) NOT NULL,
  ALIQUOTA           NUMERIC(18,4),
  DEDUZIR            NUMERIC(18,2),
  VALORSALFAM        NUMERIC(18,2),
  PRIMARY KEY (DATAINICIAL, CODIGOTABINSS, TIPOFAIXA, LIMITEATE)
);
CREATE TABLE FAIXAIRRF (
  DATAINICIAL        DATE NOT NULL,
  TIPOTABELA         SMALLINT DEFAULT 1 NOT NULL,
  LIMITEATE          NUMERIC(18,2) NOT NULL,
  ALIQUOTA           NUMERIC(18,4),
  DEDUZIR            NUMERIC(18,2),
  DEDUCAODEPEND      NUMERIC(18,2),
  PRIMARY KEY (DATAINICIAL, TIPOTABELA, LIMITEATE),
  -- The lower limit of an IRRF band. FAIXAIRRF.TIPOTABELA is the band's rate
  -- kind: 1 the ordinary table, 2 the profit-sharing table.
  LIMITEDE NUMERIC(18,2),
  -- The simplified monthly discount of the ordinary table (on each of its
  -- bands, as the dependant's deduction): the withholding deducts the larger
  -- of it and the legal deductions (INSS, dependants, alimony). Null where
  -- the table has none.
  DESCONTOSIMPLIFICADO NUMERIC(18,2)
);
CREATE TABLE IMPOSTOGRUPO (
  CODIGOGRUPOIMPOSTO VARCHAR(10) NOT NULL PRIMARY KEY,
  DESCRGRUPOIMPOSTO  VARCHAR(100)
);
CREATE TABLE IMPOSTO (
  CODIGOIMPOSTO      INTEGER NOT NULL,
  VARIACAOIMPOSTO    INTEGER NOT NULL,
  CODIGOGRUPOIMPOSTO VARCHAR(10),
  DESCRIMPOSTO       VARCHAR(100),
  PERIODOAPURACAODCTF SMALLINT,
  PRIMARY KEY (CODIGOIMPOSTO, VARIACAOIMPOSTO),
  IMPOSTODCTFWEB CHAR(1) DEFAULT 'N'
);
CREATE TABLE COTACAO (
  CODIGOMOEDA        INTEGER NOT NULL,
  DATACOTACAO        DATE NOT NULL,
  VALORCOTACAO       NUMERIC(18,6) NOT NULL,
  PRIMARY KEY (CODIGOMOEDA, DATACOTACAO)
);

-- ===================================================================
-- Calculation register: event lines, employee heading and summaries
-- ===================================================================

-- The GPS an establishment collects (kind 1 and code 2100 when absent).
CREATE TABLE ESTABGPS (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  TIPOGPS            SMALLINT DEFAULT 1,
  CODIGOGPS          INTEGER DEFAULT 2100,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB)
);

-- ===================================================================
-- Calculation register: band tables, union debts and deductions, employer
-- contributions computed the eSocial way, DCTFWeb statement, payroll audits
-- and FGTS Digital
-- ===================================================================

-- INSS tables by name. Their bands are the FAIXAINSS rows of the same
-- CODIGOTABINSS: TIPOFAIXA 1 the INSS bands, 2 the family-allowance bands.
CREATE TABLE TABELAINSS (
  CODIGOTABINSS      INTEGER NOT NULL PRIMARY KEY,
  DESCRTABINSS       VARCHAR(60) NOT NULL
);
-- The periods of an INSS table: the minimum wage in force from DATAINICIAL.
CREATE TABLE TABELAINSSPER (
  CODIGOTABINSS      INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  SALARIOMINIMO      NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOTABINSS, DATAINICIAL)
);

-- Union debts of a period: TIPODEBITO 1 the employer's contribution (by
-- capital), 2 the employees' contributions (by union). CHAVEDEBITOSIND ties
-- an employee debt to the GRCS rows it collects.
CREATE TABLE DEBITOSINDICAL (
  CODIGOEMPRESA      INTEGER NOT NULL,
  SEQDEBITOSIND      INTEGER NOT NULL,
  TIPODEBITO         SMALLINT NOT NULL,
  CODIGOESTAB        INTEGER,
  CODIGOIMPOSTO      INTEGER,
  VARIACAOIMPOSTO    INTEGER,
  CODIGOSIND         INTEGER,
  CHAVEDEBITOSIND    INTEGER,
  CAPITALEMPRESA     NUMERIC(18,2),
  CAPITALESTAB       NUMERIC(18,2),
  BASECONTRIB        NUMERIC(18,2),
  FUNCCONTRIB        INTEGER,
  FUNCNAOCONTRIB     INTEGER,
  TOTALREM           NUMERIC(18,2),
  VALORDEBITO        NUMERIC(18,2),
  DATALCTOCTR        DATE,
  DATAFINAL          DATE,
  DATAVENCIMENTO     DATE,
  PRIMARY KEY (CODIGOEMPRESA, SEQDEBITOSIND)
);

-- Union contributions deducted from each contract in a period (TIPOGRCS
-- 1 union contribution, 2 assistance fee, 3 confederative, 4 monthly fee,
-- 5 salary reversion).
CREATE TABLE GRCS (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  TIPOGRCS           SMALLINT NOT NULL,
  CODIGOSIND         INTEGER,
  CHAVEDEBITOSIND    INTEGER,
  TOTALREM           NUMERIC(18,2),
  VALORCONTRIB       NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, TIPOGRCS)
);

-- A tax code's DCTFWeb variation, and whether the tax enters the DCTFWeb
-- (IMPOSTODCTFWEB 'S' yes, 'N' no: the yes/no dictionary's stored texts).
CREATE TABLE IMPOSTODETALHE (
  CODIGOIMPOSTODCTFWEB INTEGER NOT NULL,
  VARIACAOIMPOSTO    INTEGER NOT NULL,
  VARIACAOIMPOSTODCTFWEB INTEGER,
  PRIMARY KEY (CODIGOIMPOSTODCTFWEB, VARIACAOIMPOSTO)
);
CREATE TABLE FPAS (
  CODIGOFPAS         INTEGER NOT NULL PRIMARY KEY,
  DESCRICAORESUMIDA  VARCHAR(80)
);

-- Employer contributions of the employees, computed the eSocial way: one row
-- per contract, tax code and rule (PROCESSO other than 0 reverses the row).
-- COMPETPERAPUR and INDAPURACAO (1 monthly, 2 yearly) are the assessment.
CREATE TABLE CALCULOENCARGOS (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  SEQ                INTEGER NOT NULL,
  COMPETPERAPUR      DATE NOT NULL,
  INDAPURACAO        SMALLINT DEFAULT 1 NOT NULL,
  CODIGOIMPOSTO      INTEGER NOT NULL,
  VARIACAOIMPOSTO    INTEGER NOT NULL,
  CODIGOFPAS         INTEGER,
  CODIGOOUTEMP       INTEGER DEFAULT 0,
  CODIGOPROFTIPOAULA INTEGER DEFAULT 0,
  CODIGOLOTACAO      VARCHAR(30),
  TIPOLOTACAO        SMALLINT,
  REGRA              INTEGER DEFAULT 0,
  FATOR              NUMERIC(18,4) DEFAULT 0,
  ALIQUOTA           NUMERIC(18,4),
  BASECALCULO        NUMERIC(18,2),
  VALOR              NUMERIC(18,2),
  PROCESSO           SMALLINT DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, SEQ)
);
-- The assessment a period's rows belong to, by period: whether a period has
-- rows of a competence is one look-up, whatever the company's history.
CREATE INDEX CALCULOENCARGOS_APURACAO ON CALCULOENCARGOS (CODIGOEMPRESA, COMPETPERAPUR, CODIGOPERCALCULO, INDAPURACAO);

-- eSocial amounts of the employees by incidence (INCIDESOCIAL 51 family
-- allowance, 21 and 22 maternity allowance; group '80' the allowances).
CREATE TABLE CALCULOESOCIAL (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  SEQ                INTEGER NOT NULL,
  COMPETPERAPUR      DATE,
  CODIGOOUTEMP       INTEGER DEFAULT 0,
  CODIGOPROFTIPOAULA INTEGER DEFAULT 0,
  CODIGOGRUPOIMPOSTO VARCHAR(10),
  INCIDESOCIAL       INTEGER,
  VALOR              NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, SEQ)
);

-- Self-employed workers, their payments and the contributions on them.
CREATE TABLE TERCEIRO (
  CODIGOTERC         INTEGER NOT NULL PRIMARY KEY,
  NOMETERC           VARCHAR(100),
  CODIGOTIPOCONTR    INTEGER,
  -- The worker's position (CARGO of the paying company).
  CODIGOCARGO        INTEGER,
  -- The worker's registrations and bank account.
  PISTERC            VARCHAR(14),
  CPFTERC            VARCHAR(14),
  NUMEROINSCRINSS    VARCHAR(20),
  NUMEROREGIST       VARCHAR(20),
  CODIGOBANCO        VARCHAR(5),
  NUMEROAGENCIA      VARCHAR(10),
  NUMEROCONTA        VARCHAR(20),
  DIGITOCONTA        VARCHAR(2)
);
CREATE TABLE TERCEIROPGTO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOTERC         INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOESTAB        INTEGER,
  CLASSIFORGAN       VARCHAR(30),
  CODIGOOUTEMP       INTEGER DEFAULT 0,
  CODIGOLOCALCTB     INTEGER DEFAULT 0,
  VALORPGTO          NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOTERC, COMPET, SEQ),
  -- The payment date and its GPS: the origin (1 none, 2 rural producer,
  -- 3 freight carrier, 4 rents, 5 individual microentrepreneur, 6 World Cup
  -- volunteer, 7 resident doctor's grant, 8 fines and indemnities,
  -- 9 passenger carrier), the percentage and the tax code. The amounts are
  -- the service lines of TERCEIROPGTOSERVICO.
  DATAPGTO           DATE,
  GPSORIGEM          SMALLINT DEFAULT 1,
  PERCGPS            NUMERIC(18,4) DEFAULT 0,
  CODIGOIMPOSTOGPS   INTEGER,
  -- What the service lines (TERCEIROPGTOSERVICO) do not hold either: the GPS
  -- table, the ISS and the third-party contribution withheld, the bases and
  -- the income-tax dependants. The gross amount, the INSS, the income tax,
  -- the alimony and the other discounts are sums of the service lines.
  CODIGOTABGPS       INTEGER DEFAULT 1,
  VALORISS           NUMERIC(18,2) DEFAULT 0,
  CONTRIBTERC        NUMERIC(18,2) DEFAULT 0,
  ACRESSAT           NUMERIC(18,2) DEFAULT 0,
  BASEIRRF           NUMERIC(18,2) DEFAULT 0,
  BASEGPS            NUMERIC(18,2) DEFAULT 0,
  DEDUCAOINSS        NUMERIC(18,2) DEFAULT 0,
  NUMERODEPENDIR     INTEGER DEFAULT 0,
  -- When the payment slip was issued (null: not issued yet).
  DATAEMISSAO        DATE
);
CREATE TABLE TERCEIROPGTOENCARGOS (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOTERC         INTEGER NOT NULL,
  COMPETPERAPUR      DATE NOT NULL,
  SEQ                INTEGER NOT NULL,
  SEQENCARGO         INTEGER NOT NULL,
  INDAPURACAO        SMALLINT DEFAULT 1 NOT NULL,
  CODIGOIMPOSTO      INTEGER NOT NULL,
  VARIACAOIMPOSTO    INTEGER NOT NULL,
  CODIGOFPAS         INTEGER,
  REGRA              INTEGER DEFAULT 0,
  FATOR              NUMERIC(18,4) DEFAULT 0,
  ALIQUOTA           NUMERIC(18,4),
  BASECALCULO        NUMERIC(18,2),
  VALOR              NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOTERC, COMPETPERAPUR, SEQ, SEQENCARGO)
);

-- Contributions on purchases of rural production (TIPOCOMERCIALIZACAO).
CREATE TABLE RECEBIMENTOENCARGOS (
  CODIGOEMPRESA      INTEGER NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOESTAB        INTEGER,
  CODIGOTERC         INTEGER,
  COMPETPERAPUR      DATE NOT NULL,
  INDAPURACAO        SMALLINT DEFAULT 1 NOT NULL,
  TIPOCOMERCIALIZACAO SMALLINT,
  CODIGOIMPOSTO      INTEGER NOT NULL,
  VARIACAOIMPOSTO    INTEGER NOT NULL,
  ALIQUOTA           NUMERIC(18,4),
  BASECALCULO        NUMERIC(18,2),
  VALOR              NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, SEQ)
);

-- Tax-allocation units; CONVENIOS lists the agreement numbers of the unit
-- separated by ";" ("1;16").
CREATE TABLE LOTACAOTRIBUTARIADET (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOLOTACAO      VARCHAR(30) NOT NULL,
  TIPOLOTACAO        SMALLINT NOT NULL,
  CONVENIOS          VARCHAR(200),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOLOTACAO, TIPOLOTACAO)
);

-- The company's eSocial configuration from a date on. CALCULOPATRONAL 1: the
-- employer contributions are computed the eSocial way from that date.
CREATE TABLE ESOCIALCFG (
  CODIGOEMPRESA      INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  TIPOAMBIENTE       SMALLINT DEFAULT 1,
  CLASSIFTRIB        SMALLINT DEFAULT 99,
  DESNONERAFOLHA     SMALLINT DEFAULT 0,
  INDCOOPERATIVA     SMALLINT DEFAULT 0,
  INDCONSTRUTORA     SMALLINT DEFAULT 0,
  ENTIDADEEDUC       SMALLINT DEFAULT 0,
  INDOPCCP           SMALLINT,
  CALCULOPATRONAL    SMALLINT DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, DATAINICIAL)
);

-- Revenue of a company by month, the figures of the INSS-on-revenue
-- calculator: the total, the part of activities whose contribution is
-- substituted by the revenue contribution, and the part of annex IV
-- activities (Simples companies).
CREATE TABLE RECEITAEMPRESA (
  CODIGOEMPRESA      INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  RECEITATOTAL       NUMERIC(18,2) DEFAULT 0,
  RECEITASUBSTITUIDA NUMERIC(18,2) DEFAULT 0,
  RECEITAANEXOIV     NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, COMPET)
);

-- Federal debits of the payroll (CHAVEORIGEM holds the module's
-- abbreviation, "ROL" for the payroll) and the credits tied to them
-- (ORIGEMCREDITO 21 family allowance, 22/23 maternity allowance, 24
-- retentions; TIPOCREDITO 5 suspension).
CREATE TABLE DEBITOFEDERAL (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CHAVEDEBITOFED     INTEGER NOT NULL,
  CODIGOIMPOSTO      INTEGER NOT NULL,
  VARIACAOIMPOSTO    INTEGER NOT NULL,
  TIPOINSCR          SMALLINT DEFAULT 1,
  INSCRFEDERAL       VARCHAR(20),
  DATALCTOCTR        DATE NOT NULL,
  VALORDEBITO        NUMERIC(18,2),
  SITUACAODEBITO     SMALLINT DEFAULT 0,
  FORMAPAGAMENTO     SMALLINT DEFAULT 1,
  CHAVEORIGEM        VARCHAR(60),
  PRIMARY KEY (CODIGOEMPRESA, CHAVEDEBITOFED),
  -- The last payment day the debt collects and the day it falls due.
  DATAFINAL DATE,
  DATAVENCIMENTO DATE
);
CREATE TABLE CREDITOFEDERAL (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CHAVECREDITOFED    INTEGER NOT NULL,
  CHAVEDEBITOFED     INTEGER NOT NULL,
  ORIGEMCREDITO      SMALLINT,
  TIPOCREDITO        SMALLINT,
  VALORCREDITO       NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CHAVECREDITOFED)
);

-- Values the federal return of the DCTFWeb gave back, by establishment,
-- competence, assessment indicator and debit key (tax code in four digits
-- and DCTFWeb variation in two: "113803").
CREATE TABLE DCTFWEBRETORNO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  INDAPURACAO        SMALLINT NOT NULL,
  CHAVEDEBITO        VARCHAR(6) NOT NULL,
  VRCR               NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, COMPET, INDAPURACAO, CHAVEDEBITO)
);

-- Findings of the payroll audits by company and competence (AUDITORIA: the
-- rule; DESCRICAO: the items separated by ";"). Written by the audit
-- service, in its own transaction.
CREATE TABLE AUDITORIAESOCIALDETALHE (
  CODIGOEMPRESA      INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  SEQ                INTEGER NOT NULL,
  AUDITORIA          INTEGER NOT NULL,
  DESCRICAO          VARCHAR(4000),
  PRIMARY KEY (CODIGOEMPRESA, COMPET, SEQ)
);

-- Companies released for the FGTS Digital (their guides are DEBITOFGTSFUNC
-- rows of TIPOFGTS 6 and 7).
CREATE TABLE FGTSDIGITALEMPRESA (
  CODIGOEMPRESA      INTEGER NOT NULL PRIMARY KEY,
  DATALIBERACAO      DATE
);

-- ===================================================================
-- Social charges: INSS statement and INSS listings
-- ===================================================================

-- The GPS debits of a period: one line per establishment, other company
-- (null: none) and organisational unit (null: none); TIPOGPS 1 normal,
-- 2 13th salary, 10 complementary. FORMADEBITO 0 a debit its GPS collects
-- alone; 1 a debit under the minimum a GPS collects (10,00), not collected
-- on its own: it waits and is gathered, with the same unit's following
-- competences, by the debit of form 2 its CHAVEACUM names (null while its
-- unit's sum is still under the minimum); 2 the debit that collects what it
-- gathered, their sums at the competence whose debit reached the minimum
-- (CHAVEACUM null). Forms 0 and 1 are each competence's own debits, forms
-- 0 and 2 what the guides collect.
-- DATALCTOCTR..DATAFINAL is the span of competences the debit covers; the
-- compensations (VALORCOMPENSACAO, of labour services VALORCOMPENSACAOMOBRA)
-- and the agreement INSS (VALORINSSCONVENIO) reduce what the GPS collects.
CREATE TABLE DEBITOGPS (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CHAVEDEBITOGPS     INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  CODIGOOUTEMP       INTEGER,
  CLASSIFORGAN       VARCHAR(30),
  TIPOGPS            SMALLINT DEFAULT 1 NOT NULL,
  DATALCTOCTR        DATE NOT NULL,
  FORMADEBITO        SMALLINT DEFAULT 0,
  CHAVEACUM          INTEGER,
  VALORSEGURADO      NUMERIC(18,2) DEFAULT 0,
  VALOREMPRESA       NUMERIC(18,2) DEFAULT 0,
  VALORTERCEIRO      NUMERIC(18,2) DEFAULT 0,
  VALORDEDUCAO       NUMERIC(18,2) DEFAULT 0,
  ISENCAOFILANTROPICA NUMERIC(18,2) DEFAULT 0,
  VALORCOMPENSACAO   NUMERIC(18,2) DEFAULT 0,
  VALORCOMPENSACAOMOBRA NUMERIC(18,2) DEFAULT 0,
  VALORSALCONTRIBFUNC NUMERIC(18,2) DEFAULT 0,
  VALORSALCONTRIBDIR NUMERIC(18,2) DEFAULT 0,
  VALORSALCONTRIBTERC NUMERIC(18,2) DEFAULT 0,
  TERCEIROS          NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CHAVEDEBITOGPS),
  DATAFINAL          DATE,
  DATAVENCIMENTO     DATE,
  CODIGOIMPOSTO      INTEGER,
  VARIACAOIMPOSTO    INTEGER,
  VALORINSSCONVENIO  NUMERIC(18,2) DEFAULT 0
);

-- ===================================================================
-- Event listings: tax totals, GPS settings and payments to self-employed
-- workers and other companies
-- ===================================================================

-- The tax totals of a contract in a period, per GPS unit (establishment,
-- other company, cost centre, organisational unit; null when none).
-- COMPROCESSO '1' marks the rows the GPS was calculated from.
CREATE TABLE IMPOSTOCALCULO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPERCALCULO   INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  SEQ                INTEGER DEFAULT 1 NOT NULL,
  CODIGOESTAB        INTEGER,
  CODIGOOUTEMP       INTEGER,
  CODIGOCENTROCUSTO  BIGINT,
  CLASSIFORGAN       VARCHAR(30),
  COMPROCESSO        CHAR(1) DEFAULT '1',
  BASEFGTSNORM NUMERIC(18,2) DEFAULT 0, BASEFGTS13 NUMERIC(18,2) DEFAULT 0,
  BASEPISNORM NUMERIC(18,2) DEFAULT 0, BASEPIS13 NUMERIC(18,2) DEFAULT 0,
  BASEINSSEMP NUMERIC(18,2) DEFAULT 0, BASEINSS13EMP NUMERIC(18,2) DEFAULT 0,
  BASEINSSFUNC NUMERIC(18,2) DEFAULT 0, BASEINSS13FUNC NUMERIC(18,2) DEFAULT 0,
  VALORFGTSNORM NUMERIC(18,2) DEFAULT 0, VALORFGTS13 NUMERIC(18,2) DEFAULT 0,
  VALORADICFGTSNORM NUMERIC(18,2) DEFAULT 0, VALORADICFGTS13 NUMERIC(18,2) DEFAULT 0,
  VALORPISNORM NUMERIC(18,2) DEFAULT 0, VALORPIS13 NUMERIC(18,2) DEFAULT 0,
  VALORINSS NUMERIC(18,2) DEFAULT 0, VALORINSS13 NUMERIC(18,2) DEFAULT 0,
  INSSPARTEEMP NUMERIC(18,2) DEFAULT 0, INSSENTFINANC NUMERIC(18,2) DEFAULT 0,
  INSSPARTESAT NUMERIC(18,2) DEFAULT 0, ACRESSAT NUMERIC(18,2) DEFAULT 0,
  ACRESFAP NUMERIC(18,2) DEFAULT 0, INSSDIRAUTON NUMERIC(18,2) DEFAULT 0,
  INSSPARTETERC NUMERIC(18,2) DEFAULT 0, SALFAMILIA NUMERIC(18,2) DEFAULT 0,
  DEDUCAO NUMERIC(18,2) DEFAULT 0, ISENCAOFILANTROPICA NUMERIC(18,2) DEFAULT 0,
  SALINSSFIXO NUMERIC(18,2) DEFAULT 0, SALINSSADIC NUMERIC(18,2) DEFAULT 0,
  SALINSSHORAEXTRA NUMERIC(18,2) DEFAULT 0, SALINSSCOMIS NUMERIC(18,2) DEFAULT 0,
  SALINSS1TERCFERIAS NUMERIC(18,2) DEFAULT 0,
  INSSSALEDUCACAO NUMERIC(18,2) DEFAULT 0, INSSINCRA NUMERIC(18,2) DEFAULT 0,
  INSSSENAI NUMERIC(18,2) DEFAULT 0, INSSSESI NUMERIC(18,2) DEFAULT 0,
  INSSSENAC NUMERIC(18,2) DEFAULT 0, INSSSEST NUMERIC(18,2) DEFAULT 0,
  INSSSENAT NUMERIC(18,2) DEFAULT 0, INSSSESC NUMERIC(18,2) DEFAULT 0,
  INSSSEBRAE NUMERIC(18,2) DEFAULT 0, INSSDPC NUMERIC(18,2) DEFAULT 0,
  INSSFAER NUMERIC(18,2) DEFAULT 0, INSSSENAR NUMERIC(18,2) DEFAULT 0,
  INSSSESCOOP NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, SEQ),
  -- The income tax withheld: its base, the tax and the dependants deducted.
  BASEIRRF NUMERIC(18,2) DEFAULT 0, VALORIRRF NUMERIC(18,2) DEFAULT 0, NUMERODEPEND INTEGER DEFAULT 0
);

-- A company's GPS setting from a date on (statements that name no table read
-- table 1): the rates (in percent) and the FPAS code. The *COMPROC rates are
-- those in force under a court process.
CREATE TABLE GPS (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOTABGPS       INTEGER DEFAULT 1 NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  CODIGOFPAS         INTEGER,
  PERCPARTEEMP       NUMERIC(18,4) DEFAULT 0,
  PERCSAT            NUMERIC(18,4) DEFAULT 0,
  PERCTERCEIROS      NUMERIC(18,4) DEFAULT 0,
  PERCENTFINANC      NUMERIC(18,4) DEFAULT 0,
  PERCPARTESAT       NUMERIC(18,4) DEFAULT 0,
  PERCPARTETERC      NUMERIC(18,4) DEFAULT 0,
  PERCDIRAUTON       NUMERIC(18,4) DEFAULT 0,
  PERCISENCAOFILANT  NUMERIC(18,4) DEFAULT 0,
  PERCACRESCFAP      NUMERIC(18,4) DEFAULT 0,
  PERCRATCOMPROC     NUMERIC(18,4) DEFAULT 0,
  PERCFAPCOMPROC     NUMERIC(18,4) DEFAULT 0,
  PERCTERCOMPROC     NUMERIC(18,4) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOTABGPS, DATAINICIAL)
);

-- Services of the self-employed payments: the payment amounts are service
-- lines (9000 to 9013 gross amounts, 9050/9064/9065 INSS, 9054 to 9056 INSS
-- of a rural producer, 9051 IRRF, 9057 contribution to other entities, 9066
-- GPS base); codes from 13000 are the company's own, TIPOEVENTO 1 a gross
-- amount.
CREATE TABLE SERVICOTERC (
  CODIGOSERVICO      INTEGER NOT NULL PRIMARY KEY,
  DESCRSERVICO       VARCHAR(100),
  TIPOEVENTO         SMALLINT
);

-- The service lines of a self-employed payment (service 9062: the employer's
-- INSS on the payment as the payroll computed it).
CREATE TABLE TERCEIROPGTOSERVICO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOTERC         INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOSERVICO      INTEGER NOT NULL,
  CODIGOPROCESSOJUDADM INTEGER,
  VALOR              NUMERIC(18,2) DEFAULT 0,
  VALORRETIDO        NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOTERC, COMPET, SEQ, CODIGOSERVICO)
);

-- INSS amounts a company has to compensate (COMPENSREALIZ 0 no, 1 done,
-- 2 through SEFIP, 3 through SEFIP with limit, 4 rural producer company),
-- and their detail by competence.
CREATE TABLE INSSCOMP (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  CODIGOINSSCOMP     INTEGER NOT NULL,
  DESCRINSSCOMP      VARCHAR(100),
  DATAINSSCOMP       DATE,
  VALORORIG          NUMERIC(18,2) DEFAULT 0,
  COMPENSREALIZ      SMALLINT DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, CODIGOINSSCOMP)
);
CREATE TABLE INSSCOMPDET (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  CODIGOINSSCOMP     INTEGER NOT NULL,
  COMPETCOMP         DATE NOT NULL,
  TIPOGPS            SMALLINT DEFAULT 1 NOT NULL,
  VALORCOMP          NUMERIC(18,2) DEFAULT 0,
  SALDOCORRIG        NUMERIC(18,2) DEFAULT 0,
  SALDOCOMPCORRIG    NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, CODIGOINSSCOMP, COMPETCOMP, TIPOGPS)
);

-- The family-allowance bands of the INSS tables under their own names (the
-- FAIXAINSS rows of TIPOFAIXA 2).
CREATE VIEW FAIXASALFAM (CODIGOTABINSS, DATAINICIAL, LIMITEDE, LIMITEATE, VALORSALFAM) AS
  SELECT F.CODIGOTABINSS, F.DATAINICIAL, F.LIMITEDE, F.LIMITEATE, F.VALORSALFAM
    FROM FAIXAINSS F
   WHERE F.TIPOFAIXA = 2;

-- The employer's rates of a company's calculation period: those of its GPS
-- table 1 in force at the competence (the register's rates, RELCALCREGRA 454
-- to 463, when it has none; a FAP of 0 is 1) and the payroll-tax relief
-- factor: 1 - substituted / total revenue of the month when the company's
-- size in force is 10 or 11 and the month has substituted revenue, else 1.
-- The employer's share and the financial-entity surcharge are the GPS
-- table's times that factor; PERCRATFAP is RAT x FAP, PERCACRESFAP the part
-- of it the FAP adds.
CREATE VIEW TAXAENCARGOS (CODIGOEMPRESA, CODIGOPERCALCULO, COMPET, CODIGOFPAS, FATOR, PERCPARTEEMP, PERCENTFINANC,
    PERCSAT, FAP, PERCRATFAP, PERCACRESFAP, PERCTERCEIROS) AS
  SELECT Q.CODIGOEMPRESA, Q.CODIGOPERCALCULO, Q.COMPET, Q.CODIGOFPAS, Q.FATOR,
         CAST(Q.PEMP * Q.FATOR AS NUMERIC(18,4)), CAST(Q.PFIN * Q.FATOR AS NUMERIC(18,4)), Q.PRAT, Q.FAP,
         CAST(Q.PRAT * Q.FAP AS NUMERIC(18,4)), CAST(Q.PRAT * (Q.FAP - 1) AS NUMERIC(18,4)), Q.PTER
    FROM (SELECT P.CODIGOEMPRESA, P.CODIGOPERCALCULO, P.COMPET,
                 COALESCE(G.CODIGOFPAS, 515) CODIGOFPAS,
                 CAST(COALESCE(G.PERCPARTEEMP, (SELECT R.VALOR FROM RELCALCREGRA R WHERE R.NUMREGRA = 454), 0) AS NUMERIC(18,4)) PEMP,
                 CAST(COALESCE(G.PERCENTFINANC, (SELECT R.VALOR FROM RELCALCREGRA R WHERE R.NUMREGRA = 455), 0) AS NUMERIC(18,4)) PFIN,
                 CAST(COALESCE(G.PERCSAT, (SELECT R.VALOR FROM RELCALCREGRA R WHERE R.NUMREGRA = 456), 0) AS NUMERIC(18,4)) PRAT,
                 CAST(COALESCE(NULLIF(G.PERCACRESCFAP, 0), (SELECT R.VALOR FROM RELCALCREGRA R WHERE R.NUMREGRA = 463), 1) AS NUMERIC(18,4)) FAP,
                 CAST(COALESCE(G.PERCTERCEIROS, (SELECT R.VALOR FROM RELCALCREGRA R WHERE R.NUMREGRA = 458), 0) AS NUMERIC(18,4)) PTER,
                 COALESCE((SELECT CAST(1 - CAST(RE.RECEITASUBSTITUIDA AS NUMERIC(18,6)) / RE.RECEITATOTAL AS NUMERIC(18,4))
                             FROM RECEITAEMPRESA RE
                            WHERE RE.CODIGOEMPRESA = P.CODIGOEMPRESA AND RE.COMPET = P.COMPET
                              AND RE.RECEITASUBSTITUIDA > 0 AND RE.RECEITATOTAL > 0
                              AND COALESCE((SELECT FIRST 1 O.PORTEEMP FROM CFGEMPRESAROLOPCAO O
                                             WHERE O.CODIGOEMPRESA = P.CODIGOEMPRESA AND O.DATAOPCAO < DATEADD(1 MONTH TO P.COMPET)
                                             ORDER BY O.DATAOPCAO DESC),
                                           (SELECT EM.PORTEEMP FROM EMPRESA EM WHERE EM.CODIGOEMPRESA = P.CODIGOEMPRESA)) IN (10, 11)),
                          CAST(1 AS NUMERIC(18,4))) FATOR
            FROM PERIODOCALCULO P
            LEFT JOIN GPS G ON G.CODIGOEMPRESA = P.CODIGOEMPRESA AND G.CODIGOTABGPS = 1
             AND G.DATAINICIAL = (SELECT MAX(G2.DATAINICIAL) FROM GPS G2 WHERE G2.CODIGOEMPRESA = P.CODIGOEMPRESA
                                     AND G2.CODIGOTABGPS = 1 AND G2.DATAINICIAL <= P.COMPET)) Q;

-- Payments to other companies in a competence: the GPS origin (1 none,
-- 2 labour cooperative, 3 and 4 rural producer, 5 sports entity,
-- 6 non-port casual labour through the union), the company that collects
-- the GPS (CODIGOOUTEMPGPS) and the unit that paid; the service lines hold
-- the GPS base and value.
CREATE TABLE OUTRAEMPPGTO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOOUTEMP       INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOOUTEMPGPS    INTEGER,
  NUMERODCTO         VARCHAR(20),
  GPSORIGEM          SMALLINT DEFAULT 1,
  CODIGOESTAB        INTEGER,
  CODIGOLOCALCTB     INTEGER,
  CLASSIFORGAN       VARCHAR(30),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOOUTEMP, COMPET, SEQ),
  -- The payment's gross amount and its income tax (base, value withheld,
  -- rate).
  VALORBRUTO         NUMERIC(18,2) DEFAULT 0,
  BASEIRRF           NUMERIC(18,2) DEFAULT 0,
  IRRETIDO           NUMERIC(18,2) DEFAULT 0,
  PERCIRRF           NUMERIC(18,4) DEFAULT 0
);
CREATE TABLE OUTRAEMPPGTOSERVICO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOOUTEMP       INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOSERVICO      INTEGER NOT NULL,
  BASEGPS            NUMERIC(18,2) DEFAULT 0,
  GPSVALOR           NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOOUTEMP, COMPET, SEQ, CODIGOSERVICO),
  -- Special-retirement bases and values (15, 20 and 25 years of service).
  BASESAT15ANOS      NUMERIC(18,2) DEFAULT 0,
  VALORSAT15ANOS     NUMERIC(18,2) DEFAULT 0,
  BASESAT20ANOS      NUMERIC(18,2) DEFAULT 0,
  VALORSAT20ANOS     NUMERIC(18,2) DEFAULT 0,
  BASESAT25ANOS      NUMERIC(18,2) DEFAULT 0,
  VALORSAT25ANOS     NUMERIC(18,2) DEFAULT 0
);

-- Notes issued to service takers and their services with the 11% GPS
-- retention; CODIGOOUTEMP and CLASSIFORGAN null when none.
CREATE TABLE RECEBIMENTO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOOUTEMP       INTEGER,
  CLASSIFORGAN       VARCHAR(30),
  NOTAFISCAL         VARCHAR(20),
  GPSORIGEM          SMALLINT DEFAULT 1,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, COMPET, SEQ),
  -- The GPS kind whose debits compensate the withholding, and the receipt's date.
  COMPENSARGPS       SMALLINT DEFAULT 1,
  DATARCTO           DATE
);
CREATE TABLE RECEBIMENTOSERVICO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  COMPET             DATE NOT NULL,
  SEQ                INTEGER NOT NULL,
  CODIGOSERVICO      INTEGER NOT NULL,
  VALORRCTO          NUMERIC(18,2) DEFAULT 0,
  RETENCGPS          NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, COMPET, SEQ, CODIGOSERVICO)
);

-- The surcharge rates of special retirement (15, 20 or 25 years of exposure)
-- from a competence on: for employees, cooperative members and workers hired
-- through a service taker.
CREATE TABLE ACRESCIMOSAT (
  COMPET             DATE NOT NULL PRIMARY KEY,
  PERC15ANOS         NUMERIC(18,4) DEFAULT 0,
  PERC20ANOS         NUMERIC(18,4) DEFAULT 0,
  PERC25ANOS         NUMERIC(18,4) DEFAULT 0,
  PERC15ANOSCOOP     NUMERIC(18,4) DEFAULT 0,
  PERC20ANOSCOOP     NUMERIC(18,4) DEFAULT 0,
  PERC25ANOSCOOP     NUMERIC(18,4) DEFAULT 0,
  PERC15ANOSTOM      NUMERIC(18,4) DEFAULT 0,
  PERC20ANOSTOM      NUMERIC(18,4) DEFAULT 0,
  PERC25ANOSTOM      NUMERIC(18,4) DEFAULT 0
);

-- ===================================================================
-- Matrix-sorted listings and FGTS
-- ===================================================================
-- The FGTS of a contract per competence (DATALCTOCTR, the competence's first
-- day): what was due (VALORDEVIDO, VALORADICDEVIDO) and what was collected
-- (VALORCREDITO). TIPOFGTS 1, 5 monthly, 2 13th salary; 6, 7 FGTS Digital
-- guides.
CREATE TABLE DEBITOFGTSFUNC (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATALCTOCTR        DATE NOT NULL,
  TIPOFGTS           SMALLINT NOT NULL,
  SEQ                INTEGER DEFAULT 1 NOT NULL,
  CODIGOESTAB        INTEGER,
  CODIGOTIPOCONTR    INTEGER,
  CODIGOSIND         INTEGER,
  VALORDEVIDO        NUMERIC(18,2) DEFAULT 0,
  VALORADICDEVIDO    NUMERIC(18,2) DEFAULT 0,
  CHAVEDEBITOFGTS    INTEGER,
  VALORCREDITO       NUMERIC(18,2) DEFAULT 0,
  MODALIDADEARQUIVO  SMALLINT,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATALCTOCTR, TIPOFGTS, SEQ)
);
-- A company's debits of a competence, read by the guides' summaries without
-- walking every contract's history.
CREATE INDEX DEBITOFGTSFUNC_COMPET ON DEBITOFGTSFUNC (CODIGOEMPRESA, DATALCTOCTR);

-- ===================================================================
-- Accounting entries, labour-service withholding, employer union
-- contribution, FGTS
-- ===================================================================
-- The employer union-contribution tables and their bands of share capital
-- per start date: the contribution is CAPITAL * ALIQUOTA / 100 + PARCELAADIC
-- of the band whose limits (both inclusive) hold the capital.
CREATE TABLE TABELAPATRONAL (
  CODIGOTABELAPATRONAL INTEGER NOT NULL PRIMARY KEY,
  DESCRTABELAPATRONAL  VARCHAR(60)
);

-- The start dates of an employer table's periods; the bands in force at a
-- date are those of the table's latest period not after it.
CREATE TABLE TABELAPATRONALPERIODO (
  CODIGOTABELAPATRONAL INTEGER NOT NULL,
  DATAINICIAL          DATE NOT NULL,
  PRIMARY KEY (CODIGOTABELAPATRONAL, DATAINICIAL)
);

CREATE TABLE FAIXAPATRONAL (
  CODIGOTABELAPATRONAL INTEGER NOT NULL,
  DATAINICIAL          DATE NOT NULL,
  LIMITEDE             NUMERIC(18,2) NOT NULL,
  LIMITEATE            NUMERIC(18,2),
  ALIQUOTA             NUMERIC(18,4) DEFAULT 0,
  PARCELAADIC          NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOTABELAPATRONAL, DATAINICIAL, LIMITEDE)
);

-- The start dates of an establishment's union configurations; the
-- ESTABSIND rows in force at a date are those of the establishment's latest
-- period not after it (an establishment without one has no union).
CREATE TABLE ESTABCONTRIBSINDPER (
  CODIGOEMPRESA        INTEGER NOT NULL,
  CODIGOESTAB          INTEGER NOT NULL,
  DATAINICIAL          DATE NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL)
);

-- The share capital an establishment allots to each of its unions, with the
-- union's employer table and the activity it is classed under, from
-- DATAINICIAL on. The rows in force are those of the establishment's latest
-- DATAINICIAL (any union) not after the reference date.
CREATE TABLE ESTABSIND (
  CODIGOEMPRESA        INTEGER NOT NULL,
  CODIGOESTAB          INTEGER NOT NULL,
  CODIGOSIND           INTEGER NOT NULL,
  DATAINICIAL          DATE NOT NULL,
  CAPITALSOCIAL        NUMERIC(18,2) DEFAULT 0,
  CODIGOTABELAPATRONAL INTEGER,
  CODIGOATIVFEDERAL    INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, CODIGOSIND, DATAINICIAL)
);

-- Accounting entries of the payroll. A group of accounting tables
-- (EMPRESA.CODIGOGRUPOTABELACONTABIL) holds the tables (TABELACONTABIL) and
-- the rules that turn a calculated event (ORIGEM 1, CODIGOEVENTO) or a
-- payment to a self-employed worker (ORIGEM 2, CODIGOEVENTO 0) into an entry:
-- debit and credit accounts (below 1: none), history code, entry code
-- (1524 to 1528 provisions) and the accounting table. An employee, a
-- self-employed worker or an other company may follow a table of its own
-- (TABCTBFUNC, TABCTBTERC, TABCTBOUTRAEMP). PLANOESPEC is a company's chart
-- of accounts.
CREATE TABLE TABELACONTABIL (
  CODIGOGRUPOTABELACONTABIL INTEGER NOT NULL,
  CODIGOTABCTB       INTEGER NOT NULL,
  DESCRTABCTB        VARCHAR(60) NOT NULL,
  PRIMARY KEY (CODIGOGRUPOTABELACONTABIL, CODIGOTABCTB)
);
CREATE TABLE PLANOESPEC (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CONTACTB           BIGINT NOT NULL,
  DESCRCONTA         VARCHAR(100) NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CONTACTB)
);
CREATE TABLE TABCTBFUNC (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOTABCTB       INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR)
);
CREATE TABLE TABCTBTERC (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOTERC         INTEGER NOT NULL,
  CODIGOTABCTB       INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOTERC)
);
CREATE TABLE TABCTBOUTRAEMP (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOOUTEMP       INTEGER NOT NULL,
  CODIGOTABCTB       INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOOUTEMP)
);
CREATE TABLE REGRACONTABIL (
  CODIGOGRUPOTABELACONTABIL INTEGER NOT NULL,
  ORIGEM             SMALLINT DEFAULT 1 NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  CONTADEBITO        BIGINT DEFAULT 0,
  CONTACREDITO       BIGINT DEFAULT 0,
  CODIGOHISTORICO    INTEGER DEFAULT 0,
  CODIGOLCTO         INTEGER DEFAULT 0,
  CODIGOTABCTB       INTEGER NOT NULL,
  PRIMARY KEY (CODIGOGRUPOTABELACONTABIL, ORIGEM, CODIGOEVENTO)
);

-- The GPS guides of domestic employees, one row per contract and guide: the
-- competence (DATALCTOCTR, first day of the month), the due date, the
-- contribution base and the guide kind (TIPOGPS 6 = the 13th salary, any
-- other value a monthly guide).
CREATE TABLE GPSDOMESTICO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATALCTOCTR        DATE NOT NULL,
  TIPOGPS            SMALLINT DEFAULT 1 NOT NULL,
  DATAVENCIMENTO     DATE,
  VALORSALCONTRIB    NUMERIC(18,2) DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATALCTOCTR, TIPOGPS)
);
